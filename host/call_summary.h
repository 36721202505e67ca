#pragma once

#include <string>
#include <string_view>

// A call record ("[call]" or "[call:kind|status|seconds]") as a readable line such as
// "Missed Call" or "Voice Call (1m 5s)"; any other text comes back unchanged.
std::string callSummaryText(std::string_view message);
