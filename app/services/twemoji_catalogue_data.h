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

struct Alias {
    const char *alias;
    const char8_t *emoji;
};

const std::array<CategoryRows, 7> &categories();
const std::array<Alias, 40> &aliases();

} // namespace TwemojiCatalogueData
