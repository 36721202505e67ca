#include "l10n/app_localizations.h"
#include "models/queue_state.h"
#include "utils/app_settings.h"
#include "models/voice_channel_participant.h"
#include "record_test_support.h"

#include <gtest/gtest.h>

namespace {
class VoiceParticipantTest : public FixedClockTest {};
class QueueStateTest : public FixedClockTest {};
} // namespace

TEST_F(VoiceParticipantTest, ReadsIdsLenientlyAndFlagsStrictly)
{
    const auto p = VoiceChannelParticipant::fromJson(json(R"({
        "user_id": " 42 ", "channelId": 7, "channel_id": null, "academy_id": 5.9, "academyId": 99,
        "username": "ali", "display_name": 3, "name_font": null,
        "is_camera_on": "true", "self_mute": 1, "server_mute": true, "academy_mute": false,
        "self_stream": true, "stream_preview_at": "1767225600000",
        "broadcast_url": "rtmp://x", "joined_at": 1767225000})"));
    EXPECT_EQ(p.userId, 42);
    EXPECT_EQ(p.channelId, 7);
    EXPECT_EQ(p.academyId, 5);
    EXPECT_EQ(p.username, QStringLiteral("ali"));
    EXPECT_EQ(p.displayName, QString());
    EXPECT_EQ(p.nameFont, QStringLiteral("default"));
    EXPECT_FALSE(p.isCameraOn);
    EXPECT_FALSE(p.selfMute);
    EXPECT_TRUE(p.academyMute); // any of its keys holding true
    EXPECT_TRUE(p.isMuted());
    EXPECT_TRUE(p.isScreenSharing);
    EXPECT_EQ(p.streamPreviewAt, 1767225600000LL);
    EXPECT_EQ(p.broadcastUrl, QString()); // only while broadcasting
    EXPECT_EQ(p.joinedAt, 1767225000000LL); // seconds become milliseconds

    const auto quiet = VoiceChannelParticipant::fromJson(json(R"({"user_id": "x", "stream_preview_at": 5})"));
    EXPECT_EQ(quiet.userId, 0);
    EXPECT_EQ(quiet.streamPreviewAt, 0);
    EXPECT_FALSE(quiet.isMuted());
}

TEST_F(VoiceParticipantTest, JoinTimesAFewSecondsAheadReadAsNow)
{
    struct Case {
        QJsonValue value;
        qint64 expected;
    } cases[] = {
        {QJsonValue(nowMs() + 4000), nowMs()},
        {QJsonValue(nowMs() + 6000), nowMs() + 6000},
        {QJsonValue(QStringLiteral("2026-01-01T00:00:03Z")), nowMs()},
        {QJsonValue(QStringLiteral(" 1700000000.9 ")), 1700000000000LL},
        {QJsonValue(QStringLiteral("2025-12-31T23:00:00.250Z")), nowMs() - 3'599'750},
        {QJsonValue(-5), 0},
    };
    for (const Case &c : cases) {
        QJsonObject o{{"joined_at", c.value}};
        EXPECT_EQ(VoiceChannelParticipant::fromJson(o).joinedAt, c.expected) << c.value.toVariant().toString().toStdString();
    }
}

TEST_F(VoiceParticipantTest, WritesItsStateInOrder)
{
    auto p = VoiceChannelParticipant::fromJson(json(R"({"user_id": 1200000000000000002, "channel_id": 1300000000000000004,
        "is_broadcasting": true, "broadcast_title": "Lesson", "stream_preview_at": 9, "joined_at": 1767225000000})"));
    EXPECT_EQ(p.toJson().toJson(),
              QByteArray(R"({"user_id":1200000000000000002,"channel_id":1300000000000000004,"academy_id":0,"username":"",)"
                         R"("display_name":"","avatar_url":"","accent_color":"","name_font":"default","device_type":"",)"
                         R"("self_mute":false,"self_deaf":false,"academy_mute":false,"academy_deaf":false,"is_speaking":false,)"
                         R"("is_camera_on":false,"is_screen_sharing":false,"is_broadcasting":true,"self_broadcast":true,)"
                         R"("broadcast_title":"Lesson","stream_preview_at":9,"joined_at":1767225000000})"));
    EXPECT_EQ(VoiceChannelParticipant::fromJson(p.toJson().toJsonObject()), p);

    const auto moved = p.copyWith({.channelId = 9, .selfMute = true});
    EXPECT_EQ(moved.channelId, 9);
    EXPECT_TRUE(moved.selfMute);
    EXPECT_EQ(moved.userId, p.userId);
    EXPECT_EQ(moved.broadcastTitle, QStringLiteral("Lesson"));
}

TEST_F(VoiceParticipantTest, MergeAppliesPartialUpdates)
{
    VoiceChannelParticipant base = VoiceChannelParticipant::fromJson(json(R"({"user_id": 1, "channel_id": 5,
        "display_name": "Ali", "self_mute": true, "academy_mute": true, "is_broadcasting": true,
        "broadcast_url": "u", "broadcast_title": "t", "stream_preview_at": 10, "joined_at": 1767225000000})"));
    VoiceChannelParticipant homeless = base.copyWith({.channelId = 0, .academyMute = false});

    struct Case {
        const char *name;
        const VoiceChannelParticipant *from;
        const char *update;
        std::function<void(const VoiceChannelParticipant &)> check;
    } cases[] = {
        {"null keeps self mute", &base, R"({"self_mute": null})", [](auto &p) { EXPECT_TRUE(p.selfMute); }},
        {"null clears moderator mute", &base, R"({"academy_mute": null})", [](auto &p) { EXPECT_FALSE(p.academyMute); }},
        {"first moderator key decides", &base, R"({"academy_mute": false, "server_mute": true})",
         [](auto &p) { EXPECT_FALSE(p.academyMute); }},
        {"alias sets moderator mute", &homeless, R"({"server_mute": true})", [](auto &p) { EXPECT_TRUE(p.academyMute); }},
        {"no move between channels", &base, R"({"channel_id": 9})", [](auto &p) { EXPECT_EQ(p.channelId, 5); }},
        {"fills a missing channel", &homeless, R"({"channel_id": "9"})", [](auto &p) { EXPECT_EQ(p.channelId, 9); }},
        {"empty name keeps", &base, R"({"display_name": "", "username": "vali"})",
         [](auto &p) { EXPECT_EQ(p.displayName, QStringLiteral("Ali")); EXPECT_EQ(p.username, QStringLiteral("vali")); }},
        {"broadcast end empties", &base, R"({"is_broadcasting": false})", [](auto &p) {
             EXPECT_EQ(p.broadcastUrl, QString()); EXPECT_EQ(p.broadcastTitle, QString()); EXPECT_EQ(p.streamPreviewAt, 0); }},
        {"alias true wins over false", &base, R"({"is_broadcasting": false, "self_broadcast": true, "broadcast_url": null})",
         [](auto &p) { EXPECT_TRUE(p.isBroadcasting); EXPECT_EQ(p.broadcastUrl, QString()); EXPECT_EQ(p.broadcastTitle, QStringLiteral("t")); }},
        {"preview kept while live", &base, R"({"is_speaking": true})",
         [](auto &p) { EXPECT_EQ(p.streamPreviewAt, 10); EXPECT_TRUE(p.isSpeaking); }},
        {"preview of wrong type", &base, R"({"stream_preview_at": "12"})", [](auto &p) { EXPECT_EQ(p.streamPreviewAt, 0); }},
        {"zero join time keeps", &base, R"({"joined_at": 0})", [](auto &p) { EXPECT_EQ(p.joinedAt, 1767225000000LL); }},
        {"join in seconds", &base, R"({"joined_at": 1767225100})", [](auto &p) { EXPECT_EQ(p.joinedAt, 1767225100000LL); }},
        {"user never changes", &base, R"({"user_id": 2})", [](auto &p) { EXPECT_EQ(p.userId, 1); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const VoiceChannelParticipant before = *c.from;
        c.check(c.from->mergeWith(json(c.update)));
        EXPECT_EQ(*c.from, before);
    }

    VoiceChannelParticipant sharer = base.copyWith({.isScreenSharing = false, .isBroadcasting = false});
    EXPECT_EQ(sharer.mergeWith(json(R"({"is_screen_sharing": false})")).streamPreviewAt, 0);
}

TEST_F(VoiceParticipantTest, NamesAndAvatarsFallBack)
{
    AppSettings::Scope settings;
    AppLocalizations::load(QStringLiteral("en"));
    AppSettings::setBackendUrl(QUrl(QStringLiteral("https://api.korvel.uz")));

    const auto nameless = QueueParticipant::fromJson(json(R"({"user_id": 17, "display_name": "  ", "avatar_url": "  "})"));
    EXPECT_EQ(nameless.effectiveName(), QStringLiteral("User 17"));
    EXPECT_FALSE(nameless.effectiveAvatarUrl());
    EXPECT_EQ(VoiceChannelParticipant::fromJson(json(R"({"username": " ali "})")).effectiveName(), QStringLiteral("ali"));

    struct Case {
        const char *backend;
        const char *avatar;
        const char *expected;
    } cases[] = {
        {"https://api.korvel.uz", "/media/a.png", "https://api.korvel.uz/media/a.png"},
        {"https://api.korvel.uz", " HTTPS://cdn.korvel.uz/a.png ", "HTTPS://cdn.korvel.uz/a.png"},
        {"http://127.0.0.1:8080/", "/media/a.png", "http://127.0.0.1:8080/media/a.png"},
        {"https://host.example:8443/api/v1/", "media/a.png?s=64", "https://host.example:8443/api/v1/media/a.png?s=64"},
        {"https://api.korvel.uz", "//evil.com/x.png", "https://api.korvel.uz/evil.com/x.png"},
        {"https://api.korvel.uz", "javascript:alert(1)", "https://api.korvel.uz/javascript:alert(1)"},
    };
    for (const Case &c : cases) {
        AppSettings::setBackendUrl(QUrl(QString::fromUtf8(c.backend)));
        const auto p = VoiceChannelParticipant::fromJson(QJsonObject{{"avatar_url", QString::fromUtf8(c.avatar)}});
        EXPECT_EQ(p.effectiveAvatarUrl(), QString::fromUtf8(c.expected)) << c.backend << " " << c.avatar;
        EXPECT_EQ(QUrl(*p.effectiveAvatarUrl()).host(), QUrl(QString::fromUtf8(c.expected)).host());
    }
    AppLocalizations::load(QStringLiteral("uz"));

    const auto colored = VoiceChannelParticipant::fromJson(json(R"({"accent_color": "#abc"})"));
    EXPECT_EQ(colored.primaryAccentColor(), QColor(0xAA, 0xBB, 0xCC));
    EXPECT_FALSE(VoiceChannelParticipant().primaryAccentColor());
}

TEST_F(QueueStateTest, ReadsTheLineAndItsParticipants)
{
    const QueueState q = QueueState::fromJson(json(R"({
        "channel_id": 1300000000000000005, "topic": "Grammar", "auto_advance": "no", "is_queue_open": false,
        "turn_duration_sec": 90.7, "current_speaker": {"user": {"id": 3, "username": "u3", "name_font": "pacifico"}},
        "turn_started_at": 0, "turn_expires_at": 1767225602,
        "queue": [{"user_id": 5, "username": "five", "user": {"id": 6, "username": "six", "display_name": "Six"},
                   "joined_at": 1767225000, "disconnected_at": null},
                  7, {"id": 8, "disconnected_at": "1767225001"}, {"user_id": 5}]})"));
    EXPECT_EQ(q.channelId, 1300000000000000005LL);
    EXPECT_EQ(q.turnDurationSec, 90);
    EXPECT_TRUE(q.autoAdvance); // a wrong type reads as the default
    EXPECT_FALSE(q.isQueueOpen);
    ASSERT_TRUE(q.currentSpeaker);
    EXPECT_EQ(q.currentSpeaker->userId, 3);
    EXPECT_EQ(q.currentSpeaker->nameFont, QStringLiteral("pacifico"));
    EXPECT_EQ(q.turnStartedAt, 0);
    EXPECT_EQ(q.turnExpiresAt, 1767225602000LL);
    ASSERT_EQ(q.queue.size(), 3);
    EXPECT_EQ(q.queue[0].userId, 5);
    EXPECT_EQ(q.queue[0].username, QStringLiteral("five"));
    EXPECT_EQ(q.queue[0].displayName, QStringLiteral("Six"));
    EXPECT_EQ(q.queue[0].joinedAt, 1767225000000LL);
    EXPECT_FALSE(q.queue[0].disconnectedAt);
    EXPECT_EQ(q.queue[1].userId, 8);
    EXPECT_EQ(q.queue[1].disconnectedAt, 1767225001000LL);

    EXPECT_EQ(q.getQueuePosition(8), 2);
    EXPECT_EQ(q.getQueuePosition(5), 1);
    EXPECT_FALSE(q.getQueuePosition(3));
    EXPECT_TRUE(q.isUserInQueue(5));

    const QueueState back = QueueState::fromJson(q.toJson().toJsonObject());
    EXPECT_EQ(back, q);
    EXPECT_EQ(q.toJson().toJsonObject().keys().size(), 15);

    const QueueState reset = q.copyWith({.topic = QString(), .completedTurns = 0, .queue = QList<QueueParticipant>(),
                                         .clearCurrentSpeaker = true});
    EXPECT_FALSE(reset.currentSpeaker);
    EXPECT_TRUE(reset.queue.isEmpty());
    EXPECT_EQ(reset.channelId, q.channelId);
    EXPECT_EQ(reset.receivedAtMs, q.receivedAtMs);
    EXPECT_EQ(QueueState::fromJson({}).turnDurationSec, 120);
}

TEST_F(QueueStateTest, CountsDownTheCurrentTurn)
{
    struct Case {
        const char *name;
        QJsonObject state;
        qint64 elapsedMs;
        qint64 expected;
    } cases[] = {
        {"server count minus elapsed", {{"remaining_sec", 90}}, 30'400, 60},
        {"never below zero", {{"remaining_sec", 10}}, 60'000, 0},
        {"paused uses its own count", {{"is_paused", true}, {"paused_remaining_sec", 20}, {"remaining_sec", 45}}, 99'000, 20},
        {"paused falls back", {{"is_paused", true}, {"paused_remaining_sec", 0}, {"remaining_sec", 45}}, 0, 45},
        {"capped at a day", {{"remaining_sec", 100000}}, 0, 86'400},
        {"expiry rounds up", {{"turn_expires_at", 1'767'225'602'200LL}}, 0, 3},
        {"expiry in seconds", {{"turn_expires_at", 1'767'225'610LL}}, 1'000, 9},
        {"expired", {{"turn_expires_at", 1'767'225'602'200LL}}, 5'000, 0},
        {"nothing known", {}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject o = c.state;
        o.insert("current_speaker", QJsonObject{{"user_id", 1}});
        const QueueState q = QueueState::fromJson(o);
        advanceMs(c.elapsedMs);
        EXPECT_EQ(q.effectiveRemainingSec(), c.expected);
        advanceMs(-c.elapsedMs);
    }
    EXPECT_EQ(QueueState::fromJson(QJsonObject{{"remaining_sec", 90}}).effectiveRemainingSec(), 0); // no speaker
}
