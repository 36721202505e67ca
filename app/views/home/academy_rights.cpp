#include "views/home/academy_rights.h"

#include <algorithm>

namespace {
constexpr qint64 rightsAdministratorBit = 0x80000000LL;
constexpr qint64 rightsManageAcademyBit = 0x8;
constexpr qint64 rightsManageRolesBit = 0x4;
constexpr qint64 rightsManageAllGroupsBit = 0x100000000LL;
constexpr qint64 rightsKickMembersBit = 0x10;
constexpr qint64 rightsBanMembersBit = 0x20;
constexpr qint64 rightsAcademyProfileBit = 0x100000;
constexpr qint64 rightsHostClassesBits[] = {0x40000, 0x20000};
constexpr qint64 rightsManageAllEventsBit = 0x80000;
} // namespace

AcademyRights AcademyRights::compute(std::optional<qint64> userId, qint64 ownerId, const Member *member)
{
    AcademyRights r;
    if (!userId)
        return r;
    r.isOwner = ownerId == *userId;
    const auto has = [member](qint64 bit) { return member && member->hasPermission(bit); };
    r.mayManageAcademy = r.isOwner || has(rightsAdministratorBit) || has(rightsManageAcademyBit);
    r.mayManageGroups = r.mayManageAcademy || has(rightsManageAllGroupsBit);
    r.mayCreateGroups = r.mayManageGroups || has(rightsHostClassesBits[0]) || has(rightsHostClassesBits[1]);
    r.mayManageEvents = r.mayManageAcademy || has(rightsManageAllEventsBit);
    r.mayAccessSettings = r.isOwner;
    for (const qint64 bit : {rightsAdministratorBit, rightsManageAcademyBit, rightsManageRolesBit, rightsManageAllGroupsBit, rightsKickMembersBit, rightsBanMembersBit,
                             rightsAcademyProfileBit})
        r.mayAccessSettings = r.mayAccessSettings || has(bit);
    return r;
}

namespace OnboardingChannelPick {

namespace {
std::optional<Channel> first(const QList<Channel> &channels, const std::function<bool(const Channel &)> &test)
{
    const auto it = std::find_if(channels.cbegin(), channels.cend(), test);
    return it == channels.cend() ? std::nullopt : std::optional<Channel>(*it);
}

std::optional<Channel> byId(const QList<Channel> &channels, std::optional<qint64> channelId)
{
    if (!channelId || *channelId < 1)
        return std::nullopt;
    return first(channels, [id = *channelId](const Channel &c) { return c.id == id; });
}

bool isWritable(const Channel &c)
{
    return c.isText() || c.isForum();
}
} // namespace

std::optional<Channel> forStep(const QList<Channel> &channels, std::optional<qint64> channelId, std::optional<qint64> categoryId,
                               const QString &fallbackKind, const Test &mayConnect, const Test &maySend)
{
    if (std::optional<Channel> named = byId(channels, channelId))
        return named;
    if (categoryId && *categoryId > 0) {
        const auto inCategory = [id = *categoryId](const Channel &c) { return c.categoryId == id; };
        if (auto c = first(channels, [&](const Channel &c) { return inCategory(c) && !c.isVoiceOrStage(); }))
            return c;
        if (auto c = first(channels, inCategory))
            return c;
    }
    if (fallbackKind == QLatin1StringView("voice")) {
        if (auto c = first(channels, [&](const Channel &c) { return c.isVoiceOrStage() && mayConnect(c); }))
            return c;
        return first(channels, [](const Channel &c) { return c.isVoiceOrStage(); });
    }
    if (fallbackKind == QLatin1StringView("send_message")) {
        if (auto c = first(channels, [&](const Channel &c) { return isWritable(c) && maySend(c); }))
            return c;
        return first(channels, isWritable);
    }
    return first(channels, [](const Channel &c) { return c.isText() || c.isAnnouncement() || c.isForum(); });
}

std::optional<Channel> forVoice(const QList<Channel> &channels, std::optional<qint64> channelId, const Test &mayConnect)
{
    if (std::optional<Channel> named = byId(channels, channelId))
        return named;
    if (auto c = first(channels, [&](const Channel &c) { return c.isVoiceOrStage() && mayConnect(c); }))
        return c;
    return first(channels, [](const Channel &c) { return c.isVoiceOrStage(); });
}

} // namespace OnboardingChannelPick
