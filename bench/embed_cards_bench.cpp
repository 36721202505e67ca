// 1,000 embed cards of mixed kinds (invite, group, event, forum post, voice invite), every one
// shown from a warm cache, flung past an offscreen window for 600 frames next to bare Rectangle
// and Text delegates with the same texts; and 1,000 such cards created to their first rendered
// frame next to 1,000 bare items. Both pairs run in the same process, side by side.
#include "flung_list.h"

#include "views/chat/embeds/event_embed_card.h"
#include "views/chat/embeds/group_embed_card.h"
#include "views/chat/embeds/invite_embed_card.h"
#include "views/chat/embeds/voice_invite_embed_card.h"
#include "views/forum/forum_post_embed_card.h"

namespace {

// Cards per kind; every kind's cache holds 250, so all stay warm.
constexpr int kPerKind = 200;

QString title(int i)
{
    return QStringLiteral("Weekly practice ") + QString::number(i);
}

void warmCaches()
{
    for (int i = 0; i < kPerKind; ++i) {
        const qint64 academy = 1100000000000000000 + i;
        InviteEmbedCard::setCache(QStringLiteral("Inv") + QString::number(i),
                                  QJsonObject{{QStringLiteral("academy_id"), academy},
                                              {QStringLiteral("academy"), QJsonObject{{QStringLiteral("id"), academy},
                                                                                      {QStringLiteral("name"), title(i)},
                                                                                      {QStringLiteral("member_count"), 40 + i}}}});
        GroupEmbedCard::setCache(qint64(1600000000000000000 + i), QJsonObject{{QStringLiteral("id"), qint64(1600000000000000000 + i)},
                                                                      {QStringLiteral("name"), title(i)},
                                                                      {QStringLiteral("member_count"), 3},
                                                                      {QStringLiteral("max_members"), 10}});
        EventEmbedCard::setCache(qint64(1500000000000000000 + i), QJsonObject{{QStringLiteral("id"), qint64(1500000000000000000 + i)},
                                                                      {QStringLiteral("title"), title(i)},
                                                                      {QStringLiteral("starts_at"), QStringLiteral("2026-06-02T15:00:00Z")},
                                                                      {QStringLiteral("attendee_count"), 8},
                                                                      {QStringLiteral("max_attendees"), 10}});
        ForumPost post;
        post.id = qint64(1700000000000000000 + i);
        post.channelId = 1300000000000000004;
        post.title = title(i);
        post.content = QStringLiteral("How do I use the present perfect?");
        ForumPostEmbedCard::setCache(post.id, post);
        VoiceInviteEmbedCard::setCache(VoiceInviteEmbedCard::cacheKey(academy, qint64(1300000000000000000 + i)),
                                       QJsonObject{{QStringLiteral("academy"), QJsonObject{{QStringLiteral("id"), academy}, {QStringLiteral("name"), title(i)}}},
                                                   {QStringLiteral("channel"), QJsonObject{{QStringLiteral("id"), qint64(1300000000000000000 + i)},
                                                                                          {QStringLiteral("name"), title(i)},
                                                                                          {QStringLiteral("type"), QStringLiteral("voice")}}},
                                                   {QStringLiteral("participant_count"), 3}});
    }
}

// One delegate: the card of its kind, from the warm caches.
const char kCard[] = R"(
        Loader {
            required property int index
            readonly property int n: Math.floor(index / 5) % 200
            width: 400
            sourceComponent: [invite, group, event, forum, voice][index % 5]
            Component { id: invite; InviteEmbedCard { code: "Inv" + n; availableWidth: 400 } }
            Component { id: group; GroupEmbedCard { groupId: "1600000000000000" + String(1000 + n).slice(1); availableWidth: 400 } }
            Component { id: event; EventEmbedCard { eventId: "1500000000000000" + String(1000 + n).slice(1); availableWidth: 400 } }
            Component { id: forum; ForumPostEmbedCard { channelId: "1300000000000000004"; postId: "1700000000000000" + String(1000 + n).slice(1); availableWidth: 400 } }
            Component { id: voice; VoiceInviteEmbedCard { invite: "<vc_invite:1100000000000000" + String(1000 + n).slice(1) + ":1300000000000000" + String(1000 + n).slice(1) + ">"; availableWidth: 400 } }
        }
)";

// The same texts on bare items of the cards' sizes.
const char kBare[] = R"(
        Rectangle {
            required property int index
            readonly property int n: Math.floor(index / 5) % 200
            width: 400
            height: [140, 120, 170, 150, 110][index % 5]
            radius: 12
            color: "#1A2027"
            Text { x: 12; y: 12; text: "Weekly practice " + n; textFormat: Text.PlainText; font.pixelSize: 14; font.bold: true; color: "#E0E6EC" }
            Text { x: 12; y: 36; text: "How do I use the present perfect?"; textFormat: Text.PlainText; font.pixelSize: 12; color: "#8A96A3" }
            Text { x: 12; y: 60; text: "8/10"; textFormat: Text.PlainText; font.pixelSize: 11; color: "#8A96A3" }
            Rectangle { x: 280; y: 80; width: 100; height: 32; radius: 8; color: "#3B82F6"
                Text { anchors.centerIn: parent; text: "Join"; textFormat: Text.PlainText; font.pixelSize: 12; color: "white" } }
        }
)";

std::string listOf(const char *delegate)
{
    return std::string("import QtQuick\nimport Korvel\nListView {\n    model: 1000\n    spacing: 8\n    delegate:") + delegate + "}\n";
}

std::string columnOf(const char *delegate)
{
    return std::string("import QtQuick\nimport Korvel\nFlickable {\n    contentHeight: column.height\n    Column {\n        id: column\n        spacing: 8\n        Repeater {\n            model: 1000\n            delegate:")
        + delegate + "        }\n    }\n}\n";
}

flung::Comparison g_fling{listOf(kCard), listOf(kBare), QSize(420, 800), false, 1500};
FLUNG_LIST_BENCHMARKS(g_fling, BM_EmbedCardsFlung, BM_BareEmbedDelegatesFlung)

// Creation to the first rendered frame, the two sides in turn.
std::vector<double> g_createCards;
std::vector<double> g_createBare;
std::vector<double> g_createBareAll;

double createOnce(const std::string &qml)
{
    QElapsedTimer timer;
    timer.start();
    flung::ListScene scene(qml, QSize(420, 800), false);
    const double ms = timer.nsecsElapsed() / 1e6;
    return scene.valid() ? ms : -1;
}

void BM_EmbedCardsCreated(benchmark::State &state)
{
    for (auto _ : state) {
        const double bare = createOnce(columnOf(kBare));
        const double cards = createOnce(columnOf(kCard));
        if (bare < 0 || cards < 0) {
            state.SkipWithError("a column did not load");
            return;
        }
        g_createBare.push_back(bare);
        g_createBareAll.push_back(bare);
        g_createCards.push_back(cards);
        state.SetIterationTime(cards / 1000.0);
    }
}

void BM_BareItemsCreated(benchmark::State &state)
{
    reportPairedSide(state, g_createBare);
}
BENCHMARK(BM_EmbedCardsCreated)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareItemsCreated)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    warmCaches();
    const int rc = flung::runComparison(argc, argv, g_fling, "BM_EmbedCardsFlung", "BM_BareEmbedDelegatesFlung",
                                        "embed cards:", "bare Rectangle and Text delegates:", 1.5);
    if (!g_createCards.empty() && !g_createBareAll.empty()) {
        const double cards = RatioReporter::median(g_createCards);
        const double bare = RatioReporter::median(g_createBareAll);
        std::printf("\ncreation of 1,000 items to the first rendered frame, median of %zu runs:\n", g_createCards.size());
        std::printf("  %-30s %.1f ms\n", "bare items:", bare);
        std::printf("  %-30s %.1f ms\n", "embed cards:", cards);
        std::printf("  ratio: %.2fx (target at most 2.00x)\n", cards / bare);
    }
    return rc;
}
