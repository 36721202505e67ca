#pragma once

#include "korvel_app_export.h"
#include "config/app_icon_data.h"
#include "utils/group_channel_role.h"

#include <QColor>
#include <QString>
#include <optional>

class AppColors;

// One channel row's look, decided from its inputs: flags, icon by type or group role, second
// line, badges and chips, and the row's colours in a palette.
struct KORVEL_APP_EXPORT ChannelTileStyle {
    struct Inputs {
        QString type = QStringLiteral("text");
        QString topic;
        QString liveEventTitle;
        bool isPrivate = false;
        qint64 groupId = 0;
        QString groupName;
        bool groupFound = false; // the group store knows the channel's group
        qint64 userLimit = 0;
        bool selected = false;
        int unreadCount = 0;
        bool hasEditAction = false;
        int voiceParticipantCount = 0;
        bool inThisVoiceRoom = false;
        bool isMobile = false;
        bool categoryIsPrivate = false;
        QString categoryName;
        bool onboardingTarget = false;
        bool rulesChannel = false;
        std::optional<QColor> groupColor;
        bool inOwnGroupCategory = false;
        bool assignmentsChannel = false;
        std::optional<GroupChannelRole> groupRole;
        int pendingAssignments = 0;
        bool hovered = false;
        bool focused = false;
    };

    enum class VoiceChip { None, Active, Full, Empty };
    enum class LockText { None, Inherited, PrivateChannel };

    // Flags.
    bool rowSelected = false;
    bool hasUnread = false;
    bool emphasized = false;
    bool voiceActive = false;
    bool liveAudio = false;
    std::optional<GroupChannelRole> effectiveRole;
    bool usesRoleIcon = false;
    bool nameBold = false;
    // Row content.
    AppIconData icon;
    QString secondLine;
    QString unreadText;
    bool showsGear = false;
    bool showsGroupChip = false;
    LockText lock = LockText::None;
    VoiceChip voiceChip = VoiceChip::None;
    QString voiceChipText;
    char32_t voiceChipGlyph = 0;
    QString pendingText;
    bool showsOnboardingDot = false;
    // Colours.
    QColor background; // transparent when none
    QColor iconColor;
    QColor nameColor;
    std::optional<QColor> pillColor;

    static constexpr char32_t kLockGlyph = 58110;
    static constexpr char32_t kGearGlyph = 57970;
    static constexpr char32_t kGroupGlyph = 58582;
    static constexpr char32_t kVoiceGlyph = 58442;
    static constexpr char32_t kStageGlyph = 57586;
    static constexpr char32_t kQueueGlyph = 58040;

    static ChannelTileStyle of(const Inputs &in, const AppColors &colors);
    // The count, or "99+" from 100 up; empty below 1.
    static QString cappedCount(int count);
};
