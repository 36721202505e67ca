#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A packed DIB (header, masks, colour table, pixels) as a complete BMP file, or nothing when
// its header does not describe a DIB that fits the clipboard cap.
std::optional<std::vector<std::uint8_t>> dibToBmpFile(const std::uint8_t *dib, std::size_t size);
