#pragma once

#include "korvel_app_export.h"

// Which restriction the window's banner tells of: the account's wins over the selected
// academy's; the academy's leads to its review only for the academy's owner.
namespace RestrictionBannerRules {

enum class Kind { none, account, academy };

struct Banner {
    Kind kind = Kind::none;
    bool tappable = false;
};

KORVEL_APP_EXPORT Banner decide(bool userRestricted, bool academyRestricted, bool viewerOwnsAcademy);

} // namespace RestrictionBannerRules
