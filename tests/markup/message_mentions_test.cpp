#include "utils/markup/mention_format_cache.h"
#include "utils/markup/message_mentions.h"

#include <gtest/gtest.h>

TEST(MessageMentionsTest, SubstringTestAndWholeWordGroups)
{
    const QStringList handles = MessageMentions::lowerHandles({QStringLiteral("Ann"), QStringLiteral("ann"), QString(), QStringLiteral("Ann Lee")});
    EXPECT_EQ(handles, (QStringList{QStringLiteral("ann"), QStringLiteral("ann lee")}));
    const QList<MarkupGroup> groups = {{1, QStringLiteral("Math Club"), QStringLiteral("math"), true},
                                       {2, QStringLiteral("Chess"), QString(), false}};
    const struct {
        const char *content;
        bool mentioned;
    } cases[] = {
        {"hi @ANN", true},
        {"hi x@annabel", true}, // a substring test: any "@ann" counts
        {"x@everyone", true},
        {"@here!", true},
        {"hi ann", false},
        {"(@math) and more", true},
        {"@math-club", false},
        {"@mathematics", false},
        {"ask @Math Club, please", true},
        {"@chess", false}, // not a member of that group
        {"@", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MessageMentions::mentionsReader(QString::fromUtf8(c.content), handles, groups), c.mentioned) << c.content;
    EXPECT_FALSE(MessageMentions::mentionsGroup(QStringLiteral("@ hi"), {3, QString(), QString(), true}));
}

TEST(MessageMentionsTest, BubbleTestIsCachedPerMessageAndReader)
{
    MentionFormatCache::clear();
    MessageMentions::Reader reader{7, QStringLiteral("ann"), QString(), QString(), {}};
    EXPECT_TRUE(MessageMentions::isMentioned(1, QStringLiteral("@ann hi"), reader));
    EXPECT_TRUE(MessageMentions::isMentioned(1, QStringLiteral("@ann hi"), reader));
    EXPECT_EQ(MentionFormatCache::mentioned().size(), 1);
    reader.username = QStringLiteral("bob");
    EXPECT_FALSE(MessageMentions::isMentioned(1, QStringLiteral("@ann hi"), reader));
    EXPECT_EQ(MentionFormatCache::mentioned().size(), 2);
    MentionFormatCache::clear();
}
