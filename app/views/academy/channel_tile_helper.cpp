#include "views/academy/channel_tile_helper.h"

#include "config/theme.h"
#include "l10n/app_localizations.h"
#include "models/academy_permission.h"
#include "providers/academy_provider.h"
#include "providers/auth_provider.h"
#include "providers/channel_provider.h"
#include "providers/group_provider.h"
#include "providers/message_provider.h"
#include "providers/voice_provider.h"
#include "utils/channel_icons.h"
#include "utils/strict_id.h"
#include "views/academy/channel_tile_menu.h"
#include "views/academy/channel_tile_style.h"
#include "views/common/menu_entry.h"
#include "views/home/main_window_controller.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
std::optional<GroupChannelRole> tileRoleFromText(const QString &text)
{
    if (text == QLatin1String("assignments"))
        return GroupChannelRole::assignments;
    if (text == QLatin1String("announcements"))
        return GroupChannelRole::announcements;
    if (text == QLatin1String("events"))
        return GroupChannelRole::events;
    return std::nullopt;
}

bool writeTileClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}
} // namespace

QVariantMap ChannelTileHelper::look(const QVariantMap &m, const QString &) const
{
    return lookOf(inputsFrom(m));
}

ChannelTileStyle::Inputs ChannelTileHelper::inputsFrom(const QVariantMap &m)
{
    ChannelTileStyle::Inputs in;
    in.type = m.value(QStringLiteral("type"), in.type).toString();
    in.topic = m.value(QStringLiteral("topic")).toString();
    in.liveEventTitle = m.value(QStringLiteral("liveEventTitle")).toString();
    in.isPrivate = m.value(QStringLiteral("isPrivate")).toBool();
    in.groupId = m.value(QStringLiteral("groupId")).toLongLong();
    in.groupName = m.value(QStringLiteral("groupName")).toString();
    in.userLimit = m.value(QStringLiteral("userLimit")).toLongLong();
    in.selected = m.value(QStringLiteral("selected")).toBool();
    in.unreadCount = m.value(QStringLiteral("unreadCount")).toInt();
    in.hasEditAction = m.value(QStringLiteral("hasEditAction")).toBool();
    in.voiceParticipantCount = m.value(QStringLiteral("voiceParticipantCount")).toInt();
    in.inThisVoiceRoom = m.value(QStringLiteral("inThisVoiceRoom")).toBool();
    in.isMobile = m.value(QStringLiteral("isMobile")).toBool();
    in.categoryIsPrivate = m.value(QStringLiteral("categoryIsPrivate")).toBool();
    in.categoryName = m.value(QStringLiteral("categoryName")).toString();
    in.onboardingTarget = m.value(QStringLiteral("onboardingTarget")).toBool();
    in.rulesChannel = m.value(QStringLiteral("rulesChannel")).toBool();
    const QVariant groupColor = m.value(QStringLiteral("groupColor"));
    if (groupColor.isValid() && QColor(groupColor.toString()).isValid())
        in.groupColor = QColor(groupColor.toString());
    in.inOwnGroupCategory = m.value(QStringLiteral("inOwnGroupCategory")).toBool();
    in.assignmentsChannel = m.value(QStringLiteral("assignmentsChannel")).toBool();
    in.groupRole = tileRoleFromText(m.value(QStringLiteral("groupRole")).toString());
    in.pendingAssignments = m.value(QStringLiteral("pendingAssignments")).toInt();
    in.hovered = m.value(QStringLiteral("hovered")).toBool();
    in.focused = m.value(QStringLiteral("focused")).toBool();
    return in;
}

std::optional<GroupChannelRole> ChannelTileHelper::roleFromText(const QString &text)
{
    return tileRoleFromText(text);
}

QVariantMap ChannelTileHelper::lookOf(const ChannelTileStyle::Inputs &in)
{
    const ChannelTileStyle s = ChannelTileStyle::of(in, Theme::instance().palette());
    const AppLocalizations l10n = AppLocalizations::current();
    QString lockTooltip;
    if (s.lock == ChannelTileStyle::LockText::Inherited)
        lockTooltip = l10n.inheritedFromCategoryTitle(in.categoryName);
    else if (s.lock == ChannelTileStyle::LockText::PrivateChannel)
        lockTooltip = l10n.privateChannel();
    const char *chip = s.voiceChip == ChannelTileStyle::VoiceChip::Active ? "active"
        : s.voiceChip == ChannelTileStyle::VoiceChip::Full               ? "full"
        : s.voiceChip == ChannelTileStyle::VoiceChip::Empty              ? "empty"
                                                                          : "";
    return {
        {QStringLiteral("rowSelected"), s.rowSelected},
        {QStringLiteral("hasUnread"), s.hasUnread},
        {QStringLiteral("emphasized"), s.emphasized},
        {QStringLiteral("voiceActive"), s.voiceActive},
        {QStringLiteral("nameBold"), s.nameBold},
        {QStringLiteral("icon"), QVariant::fromValue(s.icon)},
        {QStringLiteral("usesRoleIcon"), s.usesRoleIcon},
        {QStringLiteral("secondLine"), s.secondLine},
        {QStringLiteral("unreadText"), s.unreadText},
        {QStringLiteral("showsGear"), s.showsGear},
        {QStringLiteral("showsGroupChip"), s.showsGroupChip},
        {QStringLiteral("groupChipTooltip"), in.groupName.isEmpty() ? QString() : l10n.channelBoundToGroup(in.groupName)},
        {QStringLiteral("lockTooltip"), lockTooltip},
        {QStringLiteral("voiceChip"), QString::fromLatin1(chip)},
        {QStringLiteral("voiceChipText"), s.voiceChipText},
        {QStringLiteral("voiceChipGlyph"), int(s.voiceChipGlyph)},
        {QStringLiteral("pendingText"), s.pendingText},
        {QStringLiteral("pendingTooltip"), s.pendingText.isEmpty() ? QString() : l10n.forumAssignmentPendingBadgeTooltip(in.pendingAssignments)},
        {QStringLiteral("showsOnboardingDot"), s.showsOnboardingDot},
        {QStringLiteral("background"), s.background},
        {QStringLiteral("iconColor"), s.iconColor},
        {QStringLiteral("nameColor"), s.nameColor},
        {QStringLiteral("pillColor"), s.pillColor ? QVariant(*s.pillColor) : QVariant()},
        {QStringLiteral("roleLabel"), s.usesRoleIcon ? groupChannelRoleLabel(l10n, *s.effectiveRole) : QString()},
    };
}

QVariantMap ChannelTileHelper::rowFacts(QObject *controllerObject, const QString &channelId) const
{
    QVariantMap out;
    auto *controller = qobject_cast<MainWindowController *>(controllerObject);
    const std::optional<qint64> id = StrictId::positive(channelId);
    if (!controller || !id || !controller->channelProvider())
        return out;
    const ChannelProvider &channels = *controller->channelProvider();
    const std::optional<Channel> channel = channels.getChannelById(*id);
    if (!channel)
        return out;
    out.insert(QStringLiteral("type"), channel->type);
    out.insert(QStringLiteral("topic"), channel->topic);
    out.insert(QStringLiteral("isPrivate"), channel->isPrivate);
    out.insert(QStringLiteral("groupId"), channel->groupId.value_or(0));
    out.insert(QStringLiteral("groupName"), channel->groupName.value_or(QString()));
    out.insert(QStringLiteral("userLimit"), channel->userLimit);
    out.insert(QStringLiteral("academyId"), channel->academyIdText());
    if (channel->categoryId) {
        for (const Category &category : channels.categories()) {
            if (category.id == *channel->categoryId) {
                out.insert(QStringLiteral("categoryIsPrivate"), category.isPrivate);
                out.insert(QStringLiteral("categoryName"), category.name);
                break;
            }
        }
    }
    if (const MessageProvider *messages = controller->messageProvider())
        out.insert(QStringLiteral("unreadCount"), messages->getUnreadCount(*id));
    if (const VoiceProvider *voice = controller->voiceProvider()) {
        out.insert(QStringLiteral("voiceParticipantCount"), int(voice->getParticipants(*id).size()));
        out.insert(QStringLiteral("inThisVoiceRoom"), voice->currentVoiceChannelId == *id);
    }
    // Manage channels: the academy's owner, or the administrator or manage-channels bit.
    bool canManage = channel->myPermissions && (*channel->myPermissions & (AcademyPermission::manageChannels | AcademyPermission::administrator));
    if (const AuthProvider *auth = controller->authProvider(); auth && auth->currentUser() && controller->academyProvider()) {
        if (const std::optional<Academy> academy = controller->academyProvider()->getAcademyById(channel->academyId))
            canManage = canManage || academy->ownerId == auth->currentUser()->id;
    }
    out.insert(QStringLiteral("canManage"), canManage);
    if (const GroupProvider *groups = controller->groupProvider()) {
        if (groups->findGroupForAssignmentsChannel(*id))
            out.insert(QStringLiteral("assignmentsChannel"), true);
    }
    return out;
}

QVariantList ChannelTileHelper::menu(const QVariantMap &m, const QString &channelName) const
{
    ChannelTileMenu::Rights rights;
    rights.type = m.value(QStringLiteral("type"), rights.type).toString();
    rights.unreadCount = m.value(QStringLiteral("unreadCount")).toInt();
    rights.moveUp = m.value(QStringLiteral("moveUp")).toBool();
    rights.moveDown = m.value(QStringLiteral("moveDown")).toBool();
    rights.moveToCategory = m.value(QStringLiteral("moveToCategory")).toBool();
    rights.edit = m.value(QStringLiteral("edit")).toBool();
    rights.remove = m.value(QStringLiteral("remove")).toBool();

    const AppLocalizations l10n = AppLocalizations::current();
    const QColor emphasis = Theme::instance().palette().primaryText();
    QList<AppMenuEntry> out;
    for (const ChannelTileMenu::Entry &e : ChannelTileMenu::entries(rights)) {
        if (e.value.isEmpty()) {
            out.append(AppMenuEntry::divider());
            continue;
        }
        AppMenuEntry item = AppMenuEntry::item(e.value, ChannelTileMenu::label(l10n, e.value, channelName));
        const AppIconData icon = AppIconData::fromCodePoint(e.glyph);
        if (e.emphasized)
            item = item.withIcon(icon, emphasis).withLabelColor(emphasis);
        else
            item = item.withIcon(icon);
        if (e.destructive)
            item = item.asDestructive();
        out.append(item);
    }
    return AppMenuEntry::toVariantList(out);
}

void ChannelTileHelper::markRead(QObject *controllerObject, const QString &channelId) const
{
    auto *controller = qobject_cast<MainWindowController *>(controllerObject);
    const std::optional<qint64> id = StrictId::positive(channelId);
    if (controller && id && controller->messageProvider())
        controller->messageProvider()->markChannelRead(*id);
}

QString ChannelTileHelper::inviteLabel(const QString &type) const
{
    const AppLocalizations l10n = AppLocalizations::current();
    if (type == QLatin1String("stage"))
        return l10n.inviteToStage();
    if (type == QLatin1String("queue"))
        return l10n.inviteToQueue();
    return l10n.inviteToVoice();
}

bool ChannelTileHelper::copyId(const QString &channelId) const
{
    const std::optional<qint64> id = StrictId::positive(channelId);
    return id && writeTileClipboard(ChannelTileMenu::idText(*id));
}

bool ChannelTileHelper::copyMention(const QString &channelId) const
{
    const std::optional<qint64> id = StrictId::positive(channelId);
    return id && writeTileClipboard(ChannelTileMenu::mentionText(*id));
}
