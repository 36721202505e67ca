#include "models/json_read.h"
#include "models/ordered_json.h"
#include "models/timestamp.h"
#include "utils/app_clock.h"

#include <gtest/gtest.h>

namespace {
QJsonValue parseValue(const char *json)
{
    return QJsonDocument::fromJson(QByteArray("[") + json + "]").array().at(0);
}
} // namespace

TEST(JsonRead, Int64KeepsExactIntegersAndRejectsWhatDoesNotFit)
{
    struct Case {
        const char *json;
        std::optional<qint64> expected;
    } cases[] = {
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", std::nullopt}, // indistinguishable from a rounded larger one
        {"1234567890123456789", 1234567890123456789LL},
        {"7.9", 7},
        {"-7.9", -7},
        {"1e19", std::nullopt},
        // Beyond the range by one: the number rounds to ±2^63 on its way through a double.
        {"-9223372036854775809", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"-1e300", std::nullopt},
        {"\"12\"", std::nullopt},
        {"null", std::nullopt},
        {"true", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(JsonRead::int64(parseValue(c.json)), c.expected) << c.json;
    EXPECT_EQ(JsonRead::int64OrText(QJsonValue(QStringLiteral(" 42 "))), 42);
    EXPECT_EQ(JsonRead::int64OrText(QJsonValue(QStringLiteral("4x"))), std::nullopt);
}

TEST(JsonRead, FlagAndTextReadings)
{
    struct Case {
        const char *json;
        bool flag;
    } flags[] = {{"true", true}, {"false", false}, {"0", false}, {"0.0", false}, {"2", true},
                 {"\"Yes \"", true}, {"\"t\"", true}, {"\"2\"", false}, {"null", false}, {"[1]", false}};
    for (const auto &c : flags)
        EXPECT_EQ(JsonRead::flag(parseValue(c.json)), c.flag) << c.json;

    EXPECT_EQ(JsonRead::anyAsText(parseValue("123")), QStringLiteral("123"));
    EXPECT_EQ(JsonRead::anyAsText(parseValue("1.5")), QStringLiteral("1.5"));
    EXPECT_EQ(JsonRead::anyAsText(parseValue("null")), std::nullopt);
    EXPECT_EQ(JsonRead::string(parseValue("5"), QStringLiteral("d")), QStringLiteral("d"));

    const QJsonObject o{{"a", QJsonValue::Null}, {"b", 2}, {"c", 3}};
    EXPECT_EQ(JsonRead::first(o, {QLatin1StringView("a"), QLatin1StringView("b")}).toInt(), 2);
    EXPECT_TRUE(JsonRead::first(o, {QLatin1StringView("x")}).isUndefined());
}

TEST(OrderedJson, WritesKeysInInsertionOrderAndExactNumbers)
{
    OrderedJson o = OrderedJson::object();
    o.insert("z", 1).insert("a", OrderedJson()).insert("id", qint64(1234567890123456789LL));
    o.insert("list", OrderedJson::array().append("x\"y").append(1.5).append(true));
    o.insert("z", 2); // replaced in place
    EXPECT_EQ(o.toJson(), QByteArray(R"({"z":2,"a":null,"id":1234567890123456789,"list":["x\"y",1.5,true]})"));
    EXPECT_EQ(o.toJsonObject().value("id").toInteger(), 1234567890123456789LL);
    EXPECT_EQ(OrderedJson(QJsonValue(QStringLiteral("é\n"))).toJson(), QByteArray("\"\xc3\xa9\\n\""));
}

TEST(Timestamp, ReadsServerTimesToTheMicrosecondAndWritesThemBack)
{
    struct Case {
        const char *text;
        const char *iso;
    } cases[] = {
        {"2024-05-01T10:00:00Z", "2024-05-01T10:00:00.000Z"},
        {"2024-05-01T10:00:00.123456Z", "2024-05-01T10:00:00.123456Z"},
        {"2024-05-01T10:00:00.5Z", "2024-05-01T10:00:00.500Z"},
        {"2024-05-01 10:00:00", "2024-05-01T10:00:00.000Z"},
        {"2024-05-01T15:00:00+05:00", "2024-05-01T10:00:00.000Z"},
        {"2024-05-01T05:30:00-0430", "2024-05-01T10:00:00.000Z"},
        {"2024-02-29T00:00:00Z", "2024-02-29T00:00:00.000Z"},
        {"1969-12-31T23:59:59.999999Z", "1969-12-31T23:59:59.999999Z"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Timestamp::fromJson(QJsonValue(QString::fromLatin1(c.text))).toIsoString(), QString::fromLatin1(c.iso)) << c.text;

    // The fast reading agrees with the general parser where both read the text.
    const auto fast = Timestamp::parseIso(u"2023-03-26T01:30:00.250+02:00");
    ASSERT_TRUE(fast);
    EXPECT_EQ(fast->millis(), QDateTime::fromString(QStringLiteral("2023-03-26T01:30:00.250+02:00"), Qt::ISODateWithMs).toMSecsSinceEpoch());
}

TEST(Timestamp, UnreadableTimesFallBack)
{
    const QDateTime fixed = QDateTime::fromString(QStringLiteral("2026-01-02T03:04:05Z"), Qt::ISODate);
    AppClock::setOverride([fixed] { return fixed; });
    for (const char *bad : {"2024-02-30T00:00:00Z", "not a time", "2024-13-01T00:00:00Z", ""})
        EXPECT_EQ(Timestamp::fromJson(QJsonValue(QString::fromLatin1(bad))), Timestamp::fromDateTime(fixed)) << bad;
    EXPECT_EQ(Timestamp::fromJson(QJsonValue(1700000000)).toIsoString(), QStringLiteral("2023-11-14T22:13:20.000Z"));
    EXPECT_FALSE(Timestamp::tryFromJson(QJsonValue(QJsonValue::Null)));
    EXPECT_FALSE(Timestamp::tryFromJson(QJsonValue(QStringLiteral("  "))));
    // Six-digit years lie beyond what microseconds since 1970 can hold: unreadable, not wrapped.
    for (const char *far : {"300000-01-01T00:00:00Z", "-300000-01-01T00:00:00Z", "+275761-01-01T00:00:00Z"}) {
        EXPECT_EQ(Timestamp::fromJson(QJsonValue(QString::fromLatin1(far))), Timestamp::fromDateTime(fixed)) << far;
        EXPECT_FALSE(Timestamp::tryFromJson(QJsonValue(QString::fromLatin1(far)))) << far;
    }
    EXPECT_EQ(Timestamp::tryFromJson(QJsonValue(QStringLiteral("+275759-01-01T00:00:00Z")))->toDateTime().date().year(), 275759);
    AppClock::setOverride({});
}
