#include "services/api_address.h"
#include "views/chat/embeds/embed_card_support.h"
#include "views/chat/embeds/embed_preview_cache.h"

#include <gtest/gtest.h>

namespace {

TEST(EmbedPreviewCache, KeepsTheNewestWithinItsBound)
{
    EmbedPreviewCache<int> cache(3);
    cache.set(QStringLiteral("a"), 1);
    cache.set(QStringLiteral("b"), 2);
    cache.set(QStringLiteral("c"), 3);
    cache.set(QStringLiteral("a"), 10); // re-storing makes "a" the newest
    cache.set(QStringLiteral("d"), 4);  // "b" is now the oldest and leaves
    EXPECT_EQ(cache.keys(), (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("d")}));
    EXPECT_EQ(cache.get(QStringLiteral("a")), 10);
    EXPECT_FALSE(cache.get(QStringLiteral("b")));

    EmbedPreviewCache<int> full(250);
    for (int i = 0; i < 251; ++i)
        full.set(QString::number(i), i);
    EXPECT_EQ(full.size(), 250);
    EXPECT_FALSE(full.get(QStringLiteral("0")));
    EXPECT_EQ(full.get(QStringLiteral("250")), 250);
}

TEST(EmbedPreviewCache, ExpiresOnTheMonotonicClockWhenRead)
{
    qint64 now = 0;
    EmbedPreviewCache<int> cache(250, 300000, [&now] { return now; });
    cache.set(QStringLiteral("g:1"), 1);
    cache.set(QStringLiteral("g:2"), 2);
    now = 300000;
    EXPECT_EQ(cache.get(QStringLiteral("g:1")), 1); // 300 s old is still fresh
    now = 301000;
    EXPECT_FALSE(cache.get(QStringLiteral("g:1")));
    EXPECT_EQ(cache.keys(), QStringList{QStringLiteral("g:2")}); // reading the stale entry removed it
}

TEST(EmbedPreviewCache, InvalidatesAKeyAndItsCodedKeysOnly)
{
    EmbedPreviewCache<int> cache(250);
    for (const char *key : {"g:12", "g:12:abc", "g:12:x-y", "g:123", "g:123:abc", "g:1"})
        cache.set(QString::fromLatin1(key), 0);
    cache.removeKeyAndPrefix(QStringLiteral("g:12"), QStringLiteral("g:12:"));
    EXPECT_EQ(cache.keys(), (QStringList{QStringLiteral("g:123"), QStringLiteral("g:123:abc"), QStringLiteral("g:1")}));
}

TEST(EmbedCardSupport, AcceptsOnlyPlainCodes)
{
    const struct {
        QString code;
        bool valid;
    } cases[] = {
        {QStringLiteral("EnglishClub"), true},
        {QStringLiteral("a_b-C9"), true},
        {QString(128, u'a'), true},
        {QString(129, u'a'), false},
        {QString(), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("x?y=1"), false},
        {QStringLiteral("../accept"), false},
        {QStringLiteral("a b"), false},
        {QStringLiteral("a%2Fb"), false},
        {QStringLiteral("code\n"), false},
        {QStringLiteral("кириллица"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EmbedCardSupport::isValidCode(c.code), c.valid) << c.code.toStdString();
}

TEST(EmbedCardSupport, PathSegmentsCannotAddPathsOrQueries)
{
    const struct {
        QString raw;
        QString segment;
    } cases[] = {
        {QStringLiteral("abc_1-2"), QStringLiteral("abc_1-2")},
        {QStringLiteral("a/b"), QStringLiteral("a%2Fb")},
        {QStringLiteral("x?invite=1#f"), QStringLiteral("x%3Finvite%3D1%23f")},
        {QStringLiteral(".."), QStringLiteral("..")},
        {QStringLiteral("a b+c"), QStringLiteral("a%20b%2Bc")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ApiAddress::pathSegment(c.raw), c.segment) << c.raw.toStdString();
}

TEST(EmbedCardSupport, ReadsIntegersTolerantly)
{
    const struct {
        QJsonValue value;
        std::optional<qint64> integer;
    } cases[] = {
        {QJsonValue(12), 12},
        {QJsonValue(12.9), 12},
        {QJsonValue(-3.5), -3},
        {QJsonValue(qint64(1100000000000000002)), qint64(1100000000000000002)},
        {QJsonValue(QStringLiteral(" 42 ")), 42},
        {QJsonValue(QStringLiteral("4x")), std::nullopt},
        {QJsonValue(true), std::nullopt},
        {QJsonValue(), std::nullopt},
        {QJsonValue(1e300), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EmbedCardSupport::readInteger(c.value), c.integer);
}

TEST(EmbedCardSupport, TakesTheWholeFirstCharacter)
{
    EXPECT_EQ(EmbedCardSupport::firstGraphemeUpper(QStringLiteral("école")), QStringLiteral("É"));
    EXPECT_EQ(EmbedCardSupport::firstGraphemeUpper(QStringLiteral("e\u0301cole")), QStringLiteral("E\u0301"));
    EXPECT_EQ(EmbedCardSupport::firstGraphemeUpper(QStringLiteral("\U0001F1FA\U0001F1FF club")), QStringLiteral("\U0001F1FA\U0001F1FF"));
    EXPECT_EQ(EmbedCardSupport::firstGraphemeUpper(QString()), QString());
}

} // namespace
