#pragma once

#include "korvel_app_export.h"
#include "models/ordered_json.h"

#include <QColor>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <optional>

// The server's voice state of one person in a voice, stage or queue channel.
struct KORVEL_APP_EXPORT VoiceChannelParticipant {
    Q_GADGET
    Q_PROPERTY(QString userId READ userIdText CONSTANT)
    Q_PROPERTY(QString channelId READ channelIdText CONSTANT)
    Q_PROPERTY(QString academyId READ academyIdText CONSTANT)
    Q_PROPERTY(QString username MEMBER username CONSTANT)
    Q_PROPERTY(QString displayName MEMBER displayName CONSTANT)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl CONSTANT)
    Q_PROPERTY(QString accentColor MEMBER accentColor CONSTANT)
    Q_PROPERTY(QString nameFont MEMBER nameFont CONSTANT)
    Q_PROPERTY(QString deviceType MEMBER deviceType CONSTANT)
    Q_PROPERTY(bool selfMute MEMBER selfMute CONSTANT)
    Q_PROPERTY(bool selfDeaf MEMBER selfDeaf CONSTANT)
    Q_PROPERTY(bool academyMute MEMBER academyMute CONSTANT)
    Q_PROPERTY(bool academyDeaf MEMBER academyDeaf CONSTANT)
    Q_PROPERTY(bool isSpeaking MEMBER isSpeaking CONSTANT)
    Q_PROPERTY(bool isCameraOn MEMBER isCameraOn CONSTANT)
    Q_PROPERTY(bool isScreenSharing MEMBER isScreenSharing CONSTANT)
    Q_PROPERTY(bool isBroadcasting MEMBER isBroadcasting CONSTANT)
    Q_PROPERTY(QString broadcastUrl MEMBER broadcastUrl CONSTANT)
    Q_PROPERTY(QString broadcastTitle MEMBER broadcastTitle CONSTANT)
    Q_PROPERTY(bool isMuted READ isMuted CONSTANT)
    Q_PROPERTY(QString effectiveName READ effectiveName CONSTANT)
    Q_PROPERTY(QString effectiveAvatarUrl READ effectiveAvatarUrlText CONSTANT)

public:
    qint64 userId = 0;
    qint64 channelId = 0;
    qint64 academyId = 0;
    QString username;
    QString displayName;
    QString avatarUrl;
    QString accentColor; // hex colour text
    QString nameFont = QStringLiteral("default");
    QString deviceType;
    bool selfMute = false;
    bool selfDeaf = false;
    bool academyMute = false; // muted by a moderator
    bool academyDeaf = false; // deafened by a moderator
    bool isSpeaking = false;
    bool isCameraOn = false;
    bool isScreenSharing = false;
    bool isBroadcasting = false;
    QString broadcastUrl;     // empty unless broadcasting
    QString broadcastTitle;   // empty unless broadcasting
    qint64 streamPreviewAt = 0; // ms since the epoch; 0 unless sharing or broadcasting
    qint64 joinedAt = 0;        // ms since the epoch; 0 when unknown

    static VoiceChannelParticipant fromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    // The fields copyWith can replace; an unset one keeps the current value. userId never changes.
    struct Changes {
        std::optional<qint64> channelId;
        std::optional<qint64> academyId;
        std::optional<QString> username;
        std::optional<QString> displayName;
        std::optional<QString> avatarUrl;
        std::optional<QString> accentColor;
        std::optional<QString> nameFont;
        std::optional<QString> deviceType;
        std::optional<bool> selfMute;
        std::optional<bool> selfDeaf;
        std::optional<bool> academyMute;
        std::optional<bool> academyDeaf;
        std::optional<bool> isSpeaking;
        std::optional<bool> isCameraOn;
        std::optional<bool> isScreenSharing;
        std::optional<bool> isBroadcasting;
        std::optional<QString> broadcastUrl;
        std::optional<QString> broadcastTitle;
        std::optional<qint64> streamPreviewAt;
        std::optional<qint64> joinedAt;
    };
    VoiceChannelParticipant copyWith(const Changes &changes) const;

    // Applies a partial voice-state update. It can fill a missing channel or academy but never
    // moves the participant, and an empty text never clears a name.
    VoiceChannelParticipant mergeWith(const QJsonObject &update) const;

    bool isMuted() const { return selfDeaf || academyDeaf || selfMute || academyMute; }
    qint64 joinedAtMs() const;
    std::optional<QColor> primaryAccentColor() const;
    QString effectiveName() const;
    std::optional<QString> effectiveAvatarUrl() const;

    QString userIdText() const { return QString::number(userId); }
    QString channelIdText() const { return QString::number(channelId); }
    QString academyIdText() const { return QString::number(academyId); }
    QString effectiveAvatarUrlText() const { return effectiveAvatarUrl().value_or(QString()); }

    bool operator==(const VoiceChannelParticipant &) const = default;
};

Q_DECLARE_METATYPE(VoiceChannelParticipant)
