#include "test_languages.h"

#include <gtest/gtest.h>

TEST(LobbyTexts, CountsAndPluralsInThreeLanguages)
{
    EXPECT_EQ(en.countPeopleConnected(1), QStringLiteral("1 person connected"));
    EXPECT_EQ(en.countPeopleConnected(2), QStringLiteral("2 people connected"));
    EXPECT_EQ(en.countPeopleConnected(0), QStringLiteral("0 people connected"));
    EXPECT_EQ(ru.countPeopleConnected(1), QStringLiteral("Подключено: 1"));
    EXPECT_EQ(uz.countPeopleConnected(3), QStringLiteral("3 kishi ulangan"));
    EXPECT_EQ(en.countConnectedLimit(3, 10), QStringLiteral("3 / 10 connected"));
    EXPECT_EQ(en.emptyLimit(10), QStringLiteral("Empty (Limit: 10)"));
    EXPECT_EQ(ru.emptyLimit(10), QStringLiteral("Свободно (Лимит: 10)"));
    EXPECT_EQ(en.countInStage(4), QStringLiteral("4 on stage"));
    EXPECT_EQ(en.nextScheduledEventLabel(QStringLiteral("Algebra")), QStringLiteral("Next event: Algebra"));
    EXPECT_EQ(en.activeStreamsCount(1), QStringLiteral("1 active stream"));
    EXPECT_EQ(en.activeStreamsCount(0), QStringLiteral("0 active streams"));

    struct Case {
        qint64 n;
        const char *form;
    };
    const Case russian[] = {{1, "активная трансляция"},  {21, "активная трансляция"}, {101, "активная трансляция"},
                            {2, "активные трансляции"},  {23, "активные трансляции"}, {0, "активных трансляций"},
                            {5, "активных трансляций"},  {11, "активных трансляций"}, {12, "активных трансляций"},
                            {14, "активных трансляций"}, {20, "активных трансляций"}};
    for (const Case &c : russian)
        EXPECT_EQ(ru.activeStreamsCount(c.n), QString::number(c.n) + u' ' + QString::fromUtf8(c.form)) << c.n;
    EXPECT_EQ(uz.activeStreamsCount(7), QStringLiteral("7 ta ekran ulashilmoqda"));
    EXPECT_EQ(en.liveFor(), QStringLiteral("Live for"));
    EXPECT_EQ(ru.activeFor(), QStringLiteral("Активен"));
}
