#include "config/theme.h"
#include "views/markdown/message_body_layout_cache.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// Bodies laid out once and shared: found again by content, width and screen class, bounded, and
// laid out afresh once the theme changes what they draw.
class MessageBodyLayoutCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cache().clear();
        m_capacity = cache().capacity();
    }
    void TearDown() override
    {
        cache().setCapacity(m_capacity);
        cache().clear();
    }
    static MessageBodyLayoutCache &cache() { return MessageBodyLayoutCache::instance(); }

    qsizetype m_capacity = 0;
};

TEST_F(MessageBodyLayoutCacheTest, SharesALayoutOnlyForTheSameContentWidthAndScreenClass)
{
    const auto first = cache().layout(QStringLiteral("hello **there**"), 300, false);
    EXPECT_EQ(cache().layout(QStringLiteral("hello **there**"), 300, false), first);
    EXPECT_NE(cache().layout(QStringLiteral("hello **there**"), 200, false), first);
    EXPECT_NE(cache().layout(QStringLiteral("hello **there**"), 300, true), first);
    EXPECT_NE(cache().layout(QStringLiteral("hello there"), 300, false), first);
    EXPECT_EQ(cache().size(), 4);
}

TEST_F(MessageBodyLayoutCacheTest, KeepsAtMostItsCapacityDroppingTheLeastRecentlyUsed)
{
    cache().setCapacity(2);
    const auto a = cache().layout(QStringLiteral("a"), 300, false);
    const auto b = cache().layout(QStringLiteral("b"), 300, false);
    EXPECT_EQ(cache().layout(QStringLiteral("a"), 300, false), a); // a is now the most recent
    cache().layout(QStringLiteral("c"), 300, false);
    EXPECT_EQ(cache().size(), 2);
    EXPECT_EQ(cache().layout(QStringLiteral("a"), 300, false), a);
    EXPECT_NE(cache().layout(QStringLiteral("b"), 300, false), b);
    // A layout still shown outlives its eviction.
    EXPECT_EQ(b->blockCount(), 1);
}

TEST_F(MessageBodyLayoutCacheTest, AThemeChangeEmptiesItAndTellsTheShownBodies)
{
    const QString before = Theme::instance().name();
    const auto first = cache().layout(QStringLiteral("`code`"), 300, false);
    QSignalSpy invalidated(&cache(), &MessageBodyLayoutCache::invalidated);
    Theme::instance().setName(Theme::instance().isLight() ? QStringLiteral("emeraldDark") : QStringLiteral("classicLight"));
    ASSERT_NE(Theme::instance().name(), before);
    EXPECT_EQ(invalidated.count(), 1);
    EXPECT_EQ(cache().size(), 0);
    const auto again = cache().layout(QStringLiteral("`code`"), 300, false);
    EXPECT_NE(again, first);
    // The inline code takes the new theme's colour.
    EXPECT_NE(again->blocks()[0].html, first->blocks()[0].html);
    Theme::instance().setName(before);
}
