#pragma once

#include "korvel_app_export.h"
#include "models/member.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

// The academy menu of the channel sidebar's title bar: the rights it reads, its entries in the
// popup and sheet orders, the popup's place and width, and the member counts line.
namespace AcademyMenuRules {

struct Permissions {
    bool isOwner = false;
    bool canManageGroups = false;
    bool canCreateGroups = false;
    bool canManageChannels = false;
    bool canCreateChannels = false;
    bool canAccessSettings = false;
    bool canLeaveAcademy = true;
    bool showMyGradesShortcut = false;
};

struct PermissionInput {
    qint64 ownerId = 0;
    std::optional<qint64> userId;
    std::optional<Member> member;
    bool gradebookEnabled = false;   // the teaching store's answer, else the academy's flag
    bool hasGroupStore = false;
    bool anyEducationGroup = false;  // a group of the academy has education on
};

KORVEL_APP_EXPORT Permissions permissionsOf(const PermissionInput &input);

enum class Trailing { None, ProgressBadge, Dot, EventsPill };
enum class Tone { Normal, Primary, Warning, Destructive };

struct Entry {
    QString value; // also the action's identifier
    int icon = 0;
    Trailing trailing = Trailing::None;
    Tone tone = Tone::Normal;
    bool dividerBefore = false;
    bool accentIcon = false; // sheet: the accent box of a pending onboarding step
};

struct MenuInput {
    Permissions permissions;
    bool hasOpenOnboarding = false;
    bool hasCreateChannel = false;
    bool hasCreateCategory = false;
    qint64 liveEventCount = 0;
    bool pendingGroupStep = false;
    bool pendingEventStep = false;
};

KORVEL_APP_EXPORT QList<Entry> popupEntries(const MenuInput &input);
// The sheet lists invite and shop before settings and channel management.
KORVEL_APP_EXPORT QList<Entry> sheetRows(const MenuInput &input);

struct PopupWidth {
    double min = 0;
    double max = 0;
};
KORVEL_APP_EXPORT PopupWidth popupWidth(double overlayWidth, double blockWidth);
// The menu's top-left corner: 4 below the name block's bottom-left corner.
KORVEL_APP_EXPORT QPointF popupOrigin(const QRectF &blockInOverlay);

struct MemberCounts {
    qint64 online = 0;
    qint64 total = 0;
    bool operator==(const MemberCounts &) const = default;
};
// `loadedMembers` and `loadedOnline` count the member store's records; none when none are loaded.
KORVEL_APP_EXPORT MemberCounts memberCounts(std::optional<qint64> loadedMembers, qint64 loadedOnline,
                                            qint64 academyMemberCount, qint64 academyOnlineCount);

} // namespace AcademyMenuRules
