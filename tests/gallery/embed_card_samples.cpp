#include "embed_card_samples.h"

#include "views/chat/embeds/event_embed_card.h"
#include "views/chat/embeds/group_embed_card.h"
#include "views/chat/embeds/invite_embed_card.h"
#include "views/chat/embeds/voice_invite_embed_card.h"
#include "views/forum/forum_post_embed_card.h"

#include <QJsonArray>

void seedEmbedCardSamples()
{
    const QJsonObject academy{{QStringLiteral("id"), qint64(1100000000000000002)},
                              {QStringLiteral("name"), QStringLiteral("English Speaking Club")},
                              {QStringLiteral("description"), QStringLiteral("Practice speaking every week with friendly teachers and peers.")},
                              {QStringLiteral("is_verified"), true},
                              {QStringLiteral("member_count"), 1284}};
    InviteEmbedCard::setCache(QStringLiteral("GalleryInvite"),
                              QJsonObject{{QStringLiteral("academy_id"), qint64(1100000000000000002)}, {QStringLiteral("academy"), academy}});

    const auto group = [](qint64 id, const char *name, const char *mode, int price, const char *period, int cap, int members) {
        GroupEmbedCard::setCache(id, QJsonObject{{QStringLiteral("id"), id},
                                                 {QStringLiteral("name"), QString::fromUtf8(name)},
                                                 {QStringLiteral("description"), QStringLiteral("Weekly practice with a teacher.")},
                                                 {QStringLiteral("color"), QStringLiteral("#3B82F6")},
                                                 {QStringLiteral("join_mode"), QString::fromLatin1(mode)},
                                                 {QStringLiteral("is_paid"), price > 0},
                                                 {QStringLiteral("price_emeralds"), price},
                                                 {QStringLiteral("period_type"), QString::fromLatin1(period)},
                                                 {QStringLiteral("max_members"), cap},
                                                 {QStringLiteral("member_count"), members},
                                                 {QStringLiteral("creator_name"), QStringLiteral("Dilnoza Karimova")}});
    };
    group(1, "Olympiad warm-up", "open", 0, "one_time", 0, 7);
    group(2, "Proof workshop", "invite_only", 0, "one_time", 0, 4);
    group(3, "Exam track", "paid", 150, "monthly", 0, 12);
    group(4, "Mentoring pair", "open", 0, "one_time", 2, 2);

    const auto event = [](qint64 id, const char *title, const char *status, QJsonObject extra) {
        QJsonObject e{{QStringLiteral("id"), id},
                      {QStringLiteral("title"), QString::fromUtf8(title)},
                      {QStringLiteral("description"), QStringLiteral("Bring your notebook.")},
                      {QStringLiteral("status"), QString::fromLatin1(status)},
                      {QStringLiteral("starts_at"), QStringLiteral("2026-06-02T15:00:00Z")},
                      {QStringLiteral("duration_minutes"), 90},
                      {QStringLiteral("channel"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Study hall")}, {QStringLiteral("type"), QStringLiteral("voice")}}},
                      {QStringLiteral("teacher"), QJsonObject{{QStringLiteral("id"), 2}, {QStringLiteral("username"), QStringLiteral("dilnoza")}, {QStringLiteral("display_name"), QStringLiteral("Dilnoza")}}}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            e.insert(it.key(), it.value());
        EventEmbedCard::setCache(id, e);
    };
    event(11, "Olympiad practice", "live", {{QStringLiteral("is_recurring"), true}, {QStringLiteral("planned_occurrences"), 6},
                                            {QStringLiteral("completed_occurrences"), 2}, {QStringLiteral("host_streak"), 3},
                                            {QStringLiteral("attendee_count"), 8}, {QStringLiteral("max_attendees"), 10}});
    event(12, "Geometry review", "cancelled", {{QStringLiteral("is_paid"), true}, {QStringLiteral("price_emeralds"), 40}});
    event(13, "Mock exam", "completed", {{QStringLiteral("attendee_count"), 10}, {QStringLiteral("max_attendees"), 10}});
    event(14, "Speaking club", "scheduled", {{QStringLiteral("starts_at"), QStringLiteral("2030-06-02T15:00:00Z")}});

    ForumPost post = ForumPost::fromJson(QJsonObject{
        {QStringLiteral("id"), 21}, {QStringLiteral("channel_id"), 5},
        {QStringLiteral("title"), QStringLiteral("How do I use the present perfect?")},
        {QStringLiteral("content"), QStringLiteral("I keep mixing it up with the past simple.")},
        {QStringLiteral("is_solved"), true}, {QStringLiteral("is_pinned"), true}, {QStringLiteral("upvote_count"), 1250}, {QStringLiteral("reply_count"), 4},
        {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), 2}, {QStringLiteral("username"), QStringLiteral("dilnoza")}}},
        {QStringLiteral("tags"), QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("grammar")}, {QStringLiteral("color"), QStringLiteral("#3B82F6")}},
                                            QJsonObject{{QStringLiteral("name"), QStringLiteral("tenses")}}}}});
    ForumPostEmbedCard::setCache(21, post);
    ForumPostEmbedCard::setCache(22, std::nullopt);

    const auto voice = [](qint64 channel, const char *name, const char *type, int count) {
        VoiceInviteEmbedCard::setCache(VoiceInviteEmbedCard::cacheKey(31, channel),
                                       QJsonObject{{QStringLiteral("academy"), QJsonObject{{QStringLiteral("id"), 31}, {QStringLiteral("name"), QStringLiteral("École de maths")}}},
                                                   {QStringLiteral("channel"), QJsonObject{{QStringLiteral("id"), channel}, {QStringLiteral("name"), QString::fromUtf8(name)},
                                                                                          {QStringLiteral("type"), QString::fromLatin1(type)}}},
                                                   {QStringLiteral("participant_count"), count}});
    };
    voice(41, "Study lounge", "voice", 0);
    voice(42, "Open mic", "stage", 3);
    voice(43, "Office hours", "queue", 1);
}
