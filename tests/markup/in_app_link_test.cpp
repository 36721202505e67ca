#include "utils/markup/in_app_link.h"

#include <gtest/gtest.h>

TEST(InAppLinkTest, EveryWrittenTargetReadsBack)
{
    using K = InAppTarget::Kind;
    const struct {
        QString target;
        InAppTarget expected;
    } cases[] = {
        {InAppLink::channel(123456789012345678), {K::Channel, 123456789012345678}},
        {InAppLink::event(5), {K::Event, 5}},
        {InAppLink::message(1, 9), {K::Message, 1, 9}},
        {InAppLink::forumPost(1, 2), {K::ForumPost, 1, 2}},
        {InAppLink::forumPost(1, 2, 3), {K::ForumPost, 1, 2, 3}},
        {InAppLink::forumPost(1, 2, 0), {K::ForumPost, 1, 2}},
        {InAppLink::timestamp(1700000000, QStringLiteral("R")), {K::Timestamp, 1700000000, 0, {}, {}, {}, QStringLiteral("R")}},
        {InAppLink::timestamp(-5, QStringLiteral("f")), {K::Timestamp, -5, 0, {}, {}, {}, QStringLiteral("f")}},
        {InAppLink::timeOfDay(QStringLiteral("9:05"), QStringLiteral("daily")),
         {K::TimeOfDay, 0, 0, {}, {}, QStringLiteral("9:05"), QStringLiteral("daily")}},
        {InAppLink::mention(QStringLiteral("Ann (TA) & co/🙂")), {K::Mention, 0, 0, {}, QStringLiteral("Ann (TA) & co/🙂")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(InAppLink::read(c.target), c.expected) << c.target.toStdString();
    EXPECT_EQ(InAppLink::timestamp(1700000000, QStringLiteral("f")), QStringLiteral("time://1700000000?style=f"));
    EXPECT_EQ(InAppLink::forumPost(1, 2, 3), QStringLiteral("post://1/2?reply=3"));
}

TEST(InAppLinkTest, AnythingElseReadsAsNone)
{
    const char *targets[] = {"channel://0", "channel://99999999999999999999", "channel://12a", "msg://1", "post://1/x",
                             "time://clock?val=9:05", "time://clock?val=9:05&style=a b", "time://abc?style=f",
                             "mention://", "https://korvel.example/x", "event://+5"};
    for (const char *t : targets)
        EXPECT_EQ(InAppLink::read(QString::fromUtf8(t)).kind, InAppTarget::Kind::None) << t;
}

TEST(InAppLinkTest, ComponentEncodingKeepsOnlyTheSafeSet)
{
    EXPECT_EQ(InAppLink::safeEncodeComponent(QStringLiteral("a-_.!~*'b")), QStringLiteral("a-_.!~*'b"));
    EXPECT_EQ(InAppLink::safeEncodeComponent(QStringLiteral("(x) y]")), QStringLiteral("%28x%29%20y%5D"));
    EXPECT_EQ(InAppLink::safeEncodeComponent(QStringLiteral("é")), QStringLiteral("%C3%A9"));
    QString lone = QStringLiteral("a");
    lone.append(QChar(0xDC00));
    lone.append(QStringLiteral("\U0001F600"));
    EXPECT_EQ(InAppLink::sanitizeUtf16(lone), QStringLiteral("a\uFFFD\U0001F600"));
    EXPECT_EQ(InAppLink::safeEncodeComponent(lone), QStringLiteral("a%EF%BF%BD%F0%9F%98%80"));
    const QString clean = QString::fromLatin1("no surrogates");
    EXPECT_TRUE(InAppLink::sanitizeUtf16(clean).isSharedWith(clean));
}
