#pragma once

#include "korvel_app_export.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The people listed under a voice, stage or queue channel of the sidebar: one row per live
// participant, else one per known name, then the invite row while the room has room.
namespace VoiceParticipantRows {

struct Participant {
    qint64 userId = 0;
    bool speaking = false;
    bool selfMuted = false;
    bool selfDeafened = false;
    bool academyMuted = false;
    bool academyDeafened = false;
    bool cameraOn = false;
    bool screenSharing = false;
    bool broadcasting = false;
    QString displayName;
    QString avatarUrl;
    QString deviceType;
};

struct Row {
    QString key;
    Participant participant;
    bool placeholder = false; // made from a name: a tap opens the channel
};

struct Rows {
    QList<Row> rows;
    bool showsInvite = false;
    std::optional<qint64> freePlaces; // none without a user limit
};

// The list's change value: 0 for nobody, else a hash of the count and every shown field.
KORVEL_APP_EXPORT quint64 signature(const QList<Participant> &live);

// `userLimit` 0 (or less) means no limit. Name rows are keyed by position and name, so two
// people of the same name never share a key.
KORVEL_APP_EXPORT Rows rows(qint64 channelId, const QList<Participant> &live, const QStringList &names, qint64 userLimit);

} // namespace VoiceParticipantRows
