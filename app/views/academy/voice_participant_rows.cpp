#include "views/academy/voice_participant_rows.h"

#include <QHashFunctions>

namespace VoiceParticipantRows {
namespace {
quint64 fold(quint64 seed, quint64 value)
{
    // 64-bit FNV-style mixing: order matters, every field moves the value.
    return (seed ^ value) * 1099511628211ULL;
}
} // namespace

quint64 signature(const QList<Participant> &live)
{
    if (live.isEmpty())
        return 0;
    quint64 h = fold(14695981039346656037ULL, quint64(live.size()));
    for (const Participant &p : live) {
        h = fold(h, quint64(p.userId));
        const quint64 flags = quint64(p.speaking) | quint64(p.selfMuted) << 1 | quint64(p.selfDeafened) << 2
            | quint64(p.academyMuted) << 3 | quint64(p.academyDeafened) << 4 | quint64(p.cameraOn) << 5
            | quint64(p.screenSharing) << 6 | quint64(p.broadcasting) << 7;
        h = fold(h, flags);
        h = fold(h, qHash(p.displayName));
        h = fold(h, qHash(p.avatarUrl));
        h = fold(h, qHash(p.deviceType));
    }
    return h == 0 ? 1 : h;
}

Rows rows(qint64 channelId, const QList<Participant> &live, const QStringList &names, qint64 userLimit)
{
    Rows out;
    qint64 people = 0;
    if (!live.isEmpty()) {
        for (const Participant &p : live)
            out.rows.append(Row{QStringLiteral("vc_user_%1_%2").arg(channelId).arg(p.userId), p, false});
        people = live.size();
    } else if (!names.isEmpty()) {
        for (int i = 0; i < names.size(); ++i) {
            Participant p;
            p.displayName = names[i];
            out.rows.append(Row{QStringLiteral("vc_fallback_%1_%2_%3").arg(channelId).arg(i).arg(names[i]), p, true});
        }
        people = names.size();
    } else {
        return out;
    }
    const bool limited = userLimit > 0;
    out.showsInvite = !limited || people < userLimit;
    if (out.showsInvite && limited)
        out.freePlaces = userLimit - people;
    return out;
}

} // namespace VoiceParticipantRows
