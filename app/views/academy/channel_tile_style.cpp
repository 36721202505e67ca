#include "views/academy/channel_tile_style.h"

#include "config/app_colors.h"
#include "utils/channel_icons.h"

QString ChannelTileStyle::cappedCount(int count)
{
    if (count < 1)
        return {};
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

ChannelTileStyle ChannelTileStyle::of(const Inputs &in, const AppColors &c)
{
    ChannelTileStyle s;
    const bool isVoiceOrStage = in.type == QLatin1String("voice") || in.type == QLatin1String("stage")
        || in.type == QLatin1String("queue");
    s.liveAudio = isVoiceOrStage;
    s.rowSelected = in.selected && !in.isMobile;
    s.hasUnread = in.unreadCount >= 1 && !s.rowSelected;
    s.emphasized = (in.hovered || in.focused) && !in.isMobile;
    s.voiceActive = isVoiceOrStage && (in.inThisVoiceRoom || in.voiceParticipantCount >= 1);
    s.effectiveRole = in.groupRole;
    if (!s.effectiveRole && in.assignmentsChannel)
        s.effectiveRole = GroupChannelRole::assignments;
    const bool assignmentsRole = s.effectiveRole == GroupChannelRole::assignments;
    s.nameBold = s.rowSelected || s.hasUnread || in.inThisVoiceRoom;

    const bool active = s.rowSelected || in.inThisVoiceRoom;
    s.usesRoleIcon = !in.rulesChannel && s.effectiveRole.has_value();
    if (s.usesRoleIcon) {
        s.icon = groupChannelRoleIcon(*s.effectiveRole, active);
    } else {
        ChannelIconOptions options;
        options.isActive = active;
        options.isEmphasized = s.emphasized;
        options.isRulesChannel = in.rulesChannel;
        s.icon = resolveChannelIconByType(in.type, options);
    }

    if (isVoiceOrStage) {
        const QString topic = in.topic.trimmed();
        const QString event = in.liveEventTitle.trimmed();
        s.secondLine = s.voiceActive && !topic.isEmpty() ? topic : event;
    }

    s.unreadText = s.hasUnread ? cappedCount(in.unreadCount) : QString();
    s.showsGear = !in.isMobile && in.hasEditAction && in.hovered;
    s.showsGroupChip = !in.inOwnGroupCategory && !in.groupName.isEmpty();
    const bool noGroup = in.groupId <= 0;
    if (in.isPrivate || (in.categoryIsPrivate && noGroup))
        s.lock = in.categoryIsPrivate && noGroup && !in.categoryName.isEmpty() ? LockText::Inherited : LockText::PrivateChannel;
    if (isVoiceOrStage) {
        const int n = in.voiceParticipantCount;
        const qint64 limit = in.userLimit;
        if (n >= 1) {
            const bool full = limit >= 1 && n >= limit;
            s.voiceChip = full ? VoiceChip::Full : VoiceChip::Active;
            s.voiceChipText = limit >= 1 ? QStringLiteral("%1/%2").arg(n).arg(limit) : QString::number(n);
            s.voiceChipGlyph = full ? kLockGlyph
                : in.type == QLatin1String("stage") ? kStageGlyph
                : in.type == QLatin1String("queue") ? kQueueGlyph
                                                    : kVoiceGlyph;
        } else if (limit >= 1) {
            s.voiceChip = VoiceChip::Empty;
            s.voiceChipText = QStringLiteral("0/%1").arg(limit);
        }
    }
    if (assignmentsRole && in.pendingAssignments >= 1 && !s.hasUnread)
        s.pendingText = cappedCount(in.pendingAssignments);
    s.showsOnboardingDot = in.onboardingTarget && !s.hasUnread && !in.inThisVoiceRoom && !s.rowSelected && !s.showsGear;

    // Colours.
    const bool light = c.isLight();
    QColor base = c.sidebarBg;
    if (in.inOwnGroupCategory && in.groupColor)
        base = c.tintedSurface(*in.groupColor, base, {std::nullopt, 0.055, 0.085});
    if (in.inThisVoiceRoom) {
        s.background = c.voiceActiveBg;
    } else if (s.rowSelected) {
        if (in.groupColor)
            s.background = c.tintedSurface(*in.groupColor, base, {s.emphasized ? (light ? 0.19 : 0.26) : (light ? 0.14 : 0.20), {}, {}});
        else
            s.background = s.emphasized ? c.activeRowBg : c.navItemActiveBg;
    } else if (s.emphasized) {
        s.background = in.groupColor ? c.tintedSurface(*in.groupColor, base, {light ? 0.10 : 0.15, {}, {}}) : c.rowHoverBg;
    } else {
        s.background = QColor(Qt::transparent);
    }
    const QColor rowUnder = s.background.alpha() == 0 ? base : s.background;
    const QColor paletteIcon = s.rowSelected ? c.navItemActiveText
        : s.emphasized || s.hasUnread        ? c.textPrimary
                                             : c.iconMuted;
    if (s.usesRoleIcon)
        s.iconColor = in.groupColor ? AppColors::readableOn(c.harmonizeColor(*in.groupColor), rowUnder) : paletteIcon;
    else if (s.voiceActive)
        s.iconColor = c.voiceActiveText;
    else if (s.rowSelected && in.groupColor)
        s.iconColor = AppColors::readableOn(c.harmonizeColor(*in.groupColor), rowUnder);
    else
        s.iconColor = paletteIcon;
    s.nameColor = in.inThisVoiceRoom ? c.successText()
        : s.rowSelected              ? c.navItemActiveText
        : s.emphasized || s.hasUnread ? c.textPrimary
                                      : c.navItemText;
    if (in.inThisVoiceRoom && !s.rowSelected)
        s.pillColor = c.voiceActiveText;
    else if (in.groupColor)
        s.pillColor = c.harmonizeColor(*in.groupColor);
    return s;
}
