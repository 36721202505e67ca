#include "views/layout/restriction_banner_rules.h"

namespace RestrictionBannerRules {

Banner decide(bool userRestricted, bool academyRestricted, bool viewerOwnsAcademy)
{
    if (userRestricted)
        return {Kind::account, true};
    if (academyRestricted)
        return {Kind::academy, viewerOwnsAcademy};
    return {};
}

} // namespace RestrictionBannerRules
