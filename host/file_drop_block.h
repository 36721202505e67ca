#pragma once

// The CF_HDROP block: a 20-byte DROPFILES header (list offset 20, point (0, 0), non-client 0,
// wide 1), each path in UTF-16 with a terminator, then one more zero unit.

#include <cstdint>
#include <string>
#include <vector>

namespace FileDropBlock {

// Empty when no path survives the conversion (empty paths are left out).
std::vector<std::uint8_t> build(const std::vector<std::string> &utf8Paths);

// The UTF-8 paths of a block: 1 to 256 non-empty paths, else the empty list. Reads narrow
// (non-wide) lists as Latin-1 and never reads past `size`.
std::vector<std::string> parse(const std::uint8_t *block, std::size_t size);

} // namespace FileDropBlock
