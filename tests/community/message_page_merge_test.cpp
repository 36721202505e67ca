#include "providers/message_page_merge.h"
#include "providers/reaction_queue_key.h"

#include <gtest/gtest.h>

namespace {
MessagePtr pageMessage(qint64 id, qint64 createdSecond, qint64 updatedSecond = -1, const QString &content = {})
{
    Message m;
    m.id = id;
    m.channelId = 1;
    m.content = content.isEmpty() ? QStringLiteral("m%1").arg(id) : content;
    m.createdAt = Timestamp::fromMicros(createdSecond * 1'000'000);
    m.updatedAt = Timestamp::fromMicros((updatedSecond < 0 ? createdSecond : updatedSecond) * 1'000'000);
    return std::make_shared<const Message>(m);
}

QList<qint64> idsOf(const QList<MessagePtr> &list)
{
    QList<qint64> ids;
    for (const MessagePtr &m : list)
        ids.append(m->id);
    return ids;
}

QHash<qint64, MessagePtr> snapshotOf(const QList<MessagePtr> &list)
{
    QHash<qint64, MessagePtr> s;
    for (const MessagePtr &m : list)
        s.insert(m->id, m);
    return s;
}
} // namespace

TEST(MessagePageMerge, FirstPageKeepsNewerAndReplacedCopiesAndEverythingItLacks)
{
    const MessagePtr kept = pageMessage(3, 30, 30, QStringLiteral("cached"));
    const MessagePtr newer = pageMessage(4, 40, 45, QStringLiteral("edited later"));
    const MessagePtr outside = pageMessage(1, 10);   // older than the page
    const MessagePtr arrived = pageMessage(9, 90);   // inserted by an event meanwhile
    QList<MessagePtr> cached = {newer, kept, outside};
    const QHash<qint64, MessagePtr> snapshot = snapshotOf(cached);
    // While the request was out, message 3 was replaced (a reaction) with the same update time.
    const MessagePtr replaced = pageMessage(3, 30, 30, QStringLiteral("reacted"));
    cached = {arrived, newer, replaced, outside};

    const QList<MessagePtr> page = {pageMessage(5, 50), pageMessage(4, 40, 41), pageMessage(3, 30, 30, QStringLiteral("page")),
                                    pageMessage(2, 20)};
    const QList<MessagePtr> merged = MessagePageMerge::mergeFirstPage(page, cached, snapshot);
    EXPECT_EQ(idsOf(merged), (QList<qint64>{9, 5, 4, 3, 2, 1}));
    EXPECT_EQ(merged[2], newer);
    EXPECT_EQ(merged[3], replaced);

    // Untouched and not later: the page's copy wins.
    const QList<MessagePtr> again = MessagePageMerge::mergeFirstPage(page, merged, snapshotOf(merged));
    EXPECT_EQ(again[3]->content, QStringLiteral("page"));
}

TEST(MessagePageMerge, OlderPageAddsOnlyUnknownIdsAndSortsTiesById)
{
    const QList<MessagePtr> cached = {pageMessage(8, 80), pageMessage(7, 70)};
    const QList<MessagePtr> page = {pageMessage(7, 70, 99, QStringLiteral("dup")), pageMessage(6, 60), pageMessage(5, 60),
                                    pageMessage(6, 60)};
    const QList<MessagePtr> merged = MessagePageMerge::mergeOlderPage(cached, page);
    EXPECT_EQ(idsOf(merged), (QList<qint64>{8, 7, 6, 5}));
    EXPECT_EQ(merged[1], cached[1]);
}

TEST(ReactionQueueKey, FormsOfOneEmojiShareAKey)
{
    struct ReactionKeyCase {
        const char16_t *a, *b;
        bool same;
    } cases[] = {
        {u"<:wave:12>", u"<:wave:12|https://x/w.png>", true},
        {u"<:wave:12>", u"<a:hand:12>", true},
        {u" 👍 ", u"👍", true},
        {u"<:wave:12>", u"<:wave:13>", false},
        {u"<:wave:0>", u"<:wave:00>", false}, // not a custom emoji: compared as text
    };
    for (const auto &c : cases) {
        const auto a = ReactionQueueKey::of(QString::fromUtf16(c.a), 5, 9);
        const auto b = ReactionQueueKey::of(QString::fromUtf16(c.b), 5, 9);
        EXPECT_EQ(a == b, c.same) << QString::fromUtf16(c.a).toStdString();
        if (c.same)
            EXPECT_EQ(qHash(a), qHash(b));
    }
    EXPECT_FALSE(ReactionQueueKey::of(u"👍", 5, 9) == ReactionQueueKey::of(u"👍", 6, 9));
    EXPECT_FALSE(ReactionQueueKey::of(u"👍", 5, 9) == ReactionQueueKey::of(u"👍", 5, 8));
}
