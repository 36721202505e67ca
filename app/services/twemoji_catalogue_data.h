#pragma once

#include <array>
#include <span>

// The constant rows the emoji catalogue is built from (UTF-8; keywords comma-separated).
namespace TwemojiCatalogueData {

struct Row {
    const char8_t *emoji;
    const char *name;
    const char *keywords;
};

struct CategoryRows {
    const char *name;
    std::span<const Row> rows;
};

const std::array<CategoryRows, 7> &categories();

} // namespace TwemojiCatalogueData
