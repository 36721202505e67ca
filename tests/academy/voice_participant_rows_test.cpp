#include "views/academy/voice_participant_rows.h"

#include <gtest/gtest.h>

namespace VoiceRowsNs = VoiceParticipantRows;

namespace {
VoiceRowsNs::Participant voicePerson(qint64 id, const char *name)
{
    VoiceRowsNs::Participant p;
    p.userId = id;
    p.displayName = QString::fromUtf8(name);
    return p;
}
} // namespace

TEST(VoiceParticipantRows, SignatureMovesWithEveryShownField)
{
    const QList<VoiceRowsNs::Participant> base{voicePerson(1, "Aziza"), voicePerson(2, "Bek")};
    EXPECT_EQ(VoiceRowsNs::signature({}), 0u);
    const quint64 start = VoiceRowsNs::signature(base);
    EXPECT_NE(start, 0u);
    EXPECT_EQ(VoiceRowsNs::signature(base), start);
    const std::function<void(VoiceRowsNs::Participant &)> changes[] = {
        [](VoiceRowsNs::Participant &p) { p.userId = 3; },           [](VoiceRowsNs::Participant &p) { p.speaking = true; },
        [](VoiceRowsNs::Participant &p) { p.selfMuted = true; },      [](VoiceRowsNs::Participant &p) { p.selfDeafened = true; },
        [](VoiceRowsNs::Participant &p) { p.academyMuted = true; },   [](VoiceRowsNs::Participant &p) { p.academyDeafened = true; },
        [](VoiceRowsNs::Participant &p) { p.cameraOn = true; },       [](VoiceRowsNs::Participant &p) { p.screenSharing = true; },
        [](VoiceRowsNs::Participant &p) { p.broadcasting = true; },   [](VoiceRowsNs::Participant &p) { p.displayName = "Bekzod"; },
        [](VoiceRowsNs::Participant &p) { p.avatarUrl = "a.png"; },   [](VoiceRowsNs::Participant &p) { p.deviceType = "mobile"; },
    };
    int i = 0;
    for (const auto &change : changes) {
        QList<VoiceRowsNs::Participant> changed = base;
        change(changed[1]);
        EXPECT_NE(VoiceRowsNs::signature(changed), start) << "change " << i++;
    }
    EXPECT_NE(VoiceRowsNs::signature({base[1], base[0]}), start); // order
    EXPECT_NE(VoiceRowsNs::signature({base[0]}), start);
}

TEST(VoiceParticipantRows, LiveRowsThenNamesThenInvite)
{
    struct RowsCase {
        const char *what;
        QList<VoiceRowsNs::Participant> live;
        QStringList names;
        qint64 limit;
        QStringList keys;
        bool invite;
        std::optional<qint64> free;
    };
    const RowsCase cases[] = {
        {"nobody: no invite row either", {}, {}, 10, {}, false, std::nullopt},
        {"live people below the limit", {voicePerson(7, "A"), voicePerson(8, "B")}, {"ignored"}, 10, {"vc_user_5_7", "vc_user_5_8"}, true, 8},
        {"at the limit", {voicePerson(7, "A"), voicePerson(8, "B")}, {}, 2, {"vc_user_5_7", "vc_user_5_8"}, false, std::nullopt},
        {"no limit: no number", {voicePerson(7, "A")}, {}, 0, {"vc_user_5_7"}, true, std::nullopt},
        {"names only, the same name twice", {}, {"Ali", "Ali"}, 3, {"vc_fallback_5_0_Ali", "vc_fallback_5_1_Ali"}, true, 1},
    };
    for (const RowsCase &c : cases) {
        const VoiceRowsNs::Rows out = VoiceRowsNs::rows(5, c.live, c.names, c.limit);
        QStringList keys;
        for (const VoiceRowsNs::Row &row : out.rows) {
            keys << row.key;
            EXPECT_EQ(row.placeholder, c.live.isEmpty()) << c.what;
        }
        EXPECT_EQ(keys, c.keys) << c.what;
        EXPECT_EQ(out.showsInvite, c.invite) << c.what;
        EXPECT_EQ(out.freePlaces, c.free) << c.what;
    }
}
