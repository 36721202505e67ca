#pragma once
#include "../../cmake/KorvelPch.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Texts in assertion messages as UTF-8, not as lists of 2-byte objects.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
