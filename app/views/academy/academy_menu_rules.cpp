#include "views/academy/academy_menu_rules.h"

#include <algorithm>

namespace AcademyMenuRules {
namespace {
constexpr qint64 kAdministrator = 0x80000000LL;
constexpr qint64 kManageAcademy = 0x8;
constexpr qint64 kManageAcademyMore = 0x100000;
constexpr qint64 kManageRoles = 0x4;
constexpr qint64 kKick = 0x10;
constexpr qint64 kBan = 0x20;
constexpr qint64 kManageGroups = 0x100000000LL;
constexpr qint64 kTeach = 0x20000;
constexpr qint64 kHost = 0x40000;
constexpr qint64 kManageChannels = 0x2;
constexpr qint64 kCreateChannels = 0x1000000;

bool has(const std::optional<Member> &member, qint64 mask)
{
    return member && member->hasPermission(mask);
}

Entry entry(const char *value, int icon, Trailing trailing = Trailing::None, Tone tone = Tone::Normal)
{
    return Entry{QString::fromLatin1(value), icon, trailing, tone, false, false};
}

Trailing eventsTrailing(const MenuInput &in)
{
    if (in.liveEventCount >= 1)
        return Trailing::EventsPill;
    return in.pendingEventStep ? Trailing::Dot : Trailing::None;
}
} // namespace

Permissions permissionsOf(const PermissionInput &in)
{
    Permissions p;
    p.isOwner = in.userId && *in.userId == in.ownerId;
    const std::optional<Member> &m = in.member;
    p.canManageGroups = p.isOwner || has(m, kAdministrator | kManageAcademy | kManageGroups);
    p.canCreateGroups = p.canManageGroups || has(m, kHost | kTeach);
    p.canManageChannels = p.isOwner || has(m, kAdministrator | kManageChannels);
    p.canCreateChannels = p.canManageChannels || has(m, kCreateChannels);
    p.canAccessSettings = p.isOwner
        || has(m, kAdministrator | kManageAcademy | kManageRoles | kManageGroups | kKick | kBan | kManageAcademyMore);
    p.canLeaveAcademy = !p.isOwner;
    p.showMyGradesShortcut = in.userId && !p.isOwner
        && (in.gradebookEnabled || (in.hasGroupStore && in.anyEducationGroup));
    return p;
}

QList<Entry> popupEntries(const MenuInput &in)
{
    const Permissions &p = in.permissions;
    QList<Entry> out{entry("academy_info", 0xE2CE), entry("members", 0xE68E)};
    if (in.hasOpenOnboarding)
        out.append(entry("onboarding", 0xE3FE, Trailing::ProgressBadge));
    out.append(entry("groups", 0xE4D6, in.pendingGroupStep ? Trailing::Dot : Trailing::None));
    out.append(entry("events", 0xE7B4, eventsTrailing(in)));
    if (p.showMyGradesShortcut)
        out.append(entry("my_grades", 0xE62C));
    if (p.canAccessSettings)
        out.append(entry("settings", 0xE272));
    if (p.canManageChannels)
        out.append(entry("manage_channels", 0xE434));
    if (p.canCreateChannels && in.hasCreateChannel)
        out.append(entry("create_channel", 0xE3D4));
    if (p.canManageChannels && in.hasCreateCategory)
        out.append(entry("create_category", 0xE258));
    out.append(entry("invite", 0xE4D0, Trailing::None, Tone::Primary));
    out.append(entry("shop", 0xE470));
    Entry report = entry("report_academy", 0xE244, Trailing::None, Tone::Warning);
    report.dividerBefore = true;
    out.append(report);
    if (p.canLeaveAcademy) {
        Entry leave = entry("leave_academy", 0xE42A, Trailing::None, Tone::Destructive);
        leave.dividerBefore = true;
        out.append(leave);
    }
    return out;
}

QList<Entry> sheetRows(const MenuInput &in)
{
    const Permissions &p = in.permissions;
    QList<Entry> out{entry("academy_info", 0xE2CE), entry("members", 0xE68E)};
    if (in.hasOpenOnboarding) {
        Entry guide = entry("onboarding", 0xE3FE, Trailing::ProgressBadge);
        guide.accentIcon = true;
        out.append(guide);
    }
    Entry groups = entry("groups", 0xE4D6, in.pendingGroupStep ? Trailing::Dot : Trailing::None);
    groups.accentIcon = in.pendingGroupStep;
    out.append(groups);
    Entry events = entry("events", 0xE7B4, eventsTrailing(in));
    events.accentIcon = in.liveEventCount == 0 && in.pendingEventStep;
    out.append(events);
    if (p.showMyGradesShortcut)
        out.append(entry("my_grades", 0xE62C));
    out.append(entry("invite", 0xE4D0, Trailing::None, Tone::Primary));
    out.append(entry("shop", 0xE470));
    if (p.canAccessSettings)
        out.append(entry("settings", 0xE272));
    if (p.canManageChannels)
        out.append(entry("manage_channels", 0xE434));
    if (p.canCreateChannels && in.hasCreateChannel)
        out.append(entry("create_channel", 0xE3D4));
    if (p.canManageChannels && in.hasCreateCategory)
        out.append(entry("create_category", 0xE258));
    Entry report = entry("report_academy", 0xE244, Trailing::None, Tone::Warning);
    report.dividerBefore = true;
    out.append(report);
    if (p.canLeaveAcademy) {
        Entry leave = entry("leave_academy", 0xE42A, Trailing::None, Tone::Destructive);
        leave.dividerBefore = true;
        out.append(leave);
    }
    return out;
}

PopupWidth popupWidth(double overlayWidth, double blockWidth)
{
    const double room = std::max(overlayWidth - 16, 160.0);
    const double min = std::min(room, std::clamp(blockWidth + 36, 256.0, 280.0));
    return {min, std::max(min, std::min(room, 308.0))};
}

QPointF popupOrigin(const QRectF &block)
{
    return block.bottomLeft() + QPointF(0, 4);
}

MemberCounts memberCounts(std::optional<qint64> loadedMembers, qint64 loadedOnline, qint64 academyMemberCount,
                          qint64 academyOnlineCount)
{
    MemberCounts counts;
    if (loadedMembers && *loadedMembers > 0) {
        counts.total = std::max(academyMemberCount, *loadedMembers);
        counts.online = loadedOnline;
    } else {
        counts.total = academyMemberCount;
        counts.online = academyOnlineCount;
    }
    if (counts.total > 0 && counts.online == 0)
        counts.online = 1;
    return counts;
}

} // namespace AcademyMenuRules
