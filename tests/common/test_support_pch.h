#pragma once
#include "../../cmake/KorvelPch.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
