#include "providers/dm_page_rules.h"

namespace DmPageRules {

std::optional<bool> afterNewestPage(std::optional<bool> current, qsizetype pageCount, qsizetype cachedBefore)
{
    if (pageCount >= pageSize || cachedBefore > pageCount)
        return current ? current : std::optional<bool>(pageCount >= pageSize);
    return false;
}

std::optional<bool> afterOlderPage(std::optional<bool> current, qsizetype pageCount)
{
    return pageCount < pageSize ? std::optional<bool>(false) : current;
}

} // namespace DmPageRules
