#pragma once

#include "korvel_app_export.h"

#include <QMetaType>
#include <QString>
#include <optional>

// An invitation into a voice, stage or queue channel, read from and written to the
// "<vc_invite:...>" tag of message markup and the channel link.
struct KORVEL_APP_EXPORT VoiceChannelInvite {
    Q_GADGET
    Q_PROPERTY(QString academyId READ academyIdText CONSTANT)
    Q_PROPERTY(QString channelId READ channelIdText CONSTANT)
    Q_PROPERTY(QString type READ typeText CONSTANT)
    Q_PROPERTY(QString role READ roleText CONSTANT)
    Q_PROPERTY(QString invite READ inviteText CONSTANT)
    Q_PROPERTY(bool isQueue READ isQueue CONSTANT)
    Q_PROPERTY(bool isStage READ isStage CONSTANT)
    Q_PROPERTY(bool isSpeaker READ isSpeaker CONSTANT)

public:
    qint64 academyId = 0;
    qint64 channelId = 0;
    std::optional<QString> type;   // "voice", "stage" or "queue"
    std::optional<QString> role;   // "speaker" asks the person to speak
    std::optional<QString> invite; // an academy invite code for non-members

    bool isQueue() const { return type == QLatin1StringView("queue"); }
    bool isStage() const { return type == QLatin1StringView("stage"); }
    bool isSpeaker() const { return role == QLatin1StringView("speaker"); }

    QString toTag() const;
    // The link on the public web origin.
    QString toUrl() const;

    // An invite from the first tag in the text, else from a link to this service (the korvel
    // scheme, the public web origin or a service host); links to other hosts give none.
    static std::optional<VoiceChannelInvite> tryParse(const QString &text);

    QString academyIdText() const { return QString::number(academyId); }
    QString channelIdText() const { return QString::number(channelId); }
    QString typeText() const { return type.value_or(QString()); }
    QString roleText() const { return role.value_or(QString()); }
    QString inviteText() const { return invite.value_or(QString()); }

    bool operator==(const VoiceChannelInvite &) const = default;
};

KORVEL_APP_EXPORT size_t qHash(const VoiceChannelInvite &invite, size_t seed = 0);

Q_DECLARE_METATYPE(VoiceChannelInvite)
