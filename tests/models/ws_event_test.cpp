#include "models/ws_event.h"
#include "record_test_support.h"

#include <gtest/gtest.h>

TEST(WsEvent, ReadsEnvelopesAndUnpacksTextData)
{
    struct Case {
        const char *frame;
        const char *type;
        qint64 seq;
        const char *data; // null: no data
    } cases[] = {
        {R"({"t":"READY","s":4,"d":"{\"academies\":[1,2]}"})", "READY", 4, R"({"academies":[1,2]})"},
        {R"({"t":"X","d":"not json"})", "X", 0, nullptr},
        {R"({"t":"X","d":"[1,2]"})", "X", 0, nullptr},
        {R"({"t":"X","d":[1]})", "X", 0, nullptr},
        {R"({"d":{}})", "", 0, "{}"},
        {R"({"t":"X","s":12,"ts":1700000000000})", "X", 12, nullptr},
        {R"({"t":null,"s":null,"ts":null})", "", 0, nullptr},
        {R"({"t":"MESSAGE_CREATE","s":9223372036854775807,"d":{"id":1400000000000000001}})", "MESSAGE_CREATE",
         INT64_MAX, R"({"id":1400000000000000001})"},
        // Only the envelope's own "s" and "ts" must be integers, not keys of that name inside the data.
        {R"({"d":{"s":1.5},"s":3})", "", 3, R"({"s":1.5})"},
        {R"({"d":"\"s\": 1.5","s":3})", "", 3, nullptr},
    };
    for (const Case &c : cases) {
        const std::optional<WsEvent> e = WsEvent::decode(QByteArrayView(c.frame));
        ASSERT_TRUE(e) << c.frame;
        EXPECT_EQ(e->t, QString::fromUtf8(c.type)) << c.frame;
        EXPECT_EQ(e->s, c.seq) << c.frame;
        if (c.data)
            EXPECT_EQ(e->d, QJsonDocument::fromJson(c.data).object()) << c.frame;
        else
            EXPECT_FALSE(e->d) << c.frame;
    }
    // Ids inside the data stay exact.
    EXPECT_EQ(WsEvent::decode(QByteArrayView(cases[7].frame))->d->value("id").toInteger(), 1400000000000000001LL);
}

TEST(WsEvent, RejectsTypeErrorsAndNonObjectFrames)
{
    for (const char *frame : {R"({"t":"X","s":3.0})", R"({"t":"X","s":"3"})", R"({"t":"X","ts":"2024-01-01T00:00:00Z"})",
                              R"({"t":"X","ts":1.5})", R"({"t":5})", R"({"t":["X"]})", R"({"t":"X","s":1e2})",
                              R"({"t":"X","s":99999999999999999999})", R"({"s" : 3.0})", R"({"t\u0073":1.5})",
                              "[]", "\"x\"", "", "{", "null"}) {
        EXPECT_FALSE(WsEvent::decode(QByteArrayView(frame))) << frame;
        EXPECT_FALSE(WsEvent::decode(QString::fromUtf8(frame))) << frame;
    }
}

TEST(WsEvent, WritesOnlyTypeAndDataAndShowsItsSequence)
{
    const WsEvent received = *WsEvent::decode(QByteArrayView(R"({"t":"X","s":12,"ts":1})"));
    EXPECT_EQ(received.encode(), QStringLiteral(R"({"t":"X"})"));

    WsEvent typing{QStringLiteral("TYPING_START"), QJsonObject{{"channel_id", 1300000000000000001LL}}, 0};
    EXPECT_EQ(typing.encode(), QStringLiteral(R"({"t":"TYPING_START","d":{"channel_id":1300000000000000001}})"));
    EXPECT_EQ(WsEvent::decode(typing.encode()), typing);

    EXPECT_EQ((WsEvent{QStringLiteral("HELLO"), std::nullopt, 5}).toString(), QStringLiteral("WsEvent(HELLO, seq=5)"));
    EXPECT_EQ((WsEvent{QStringLiteral("%1"), std::nullopt, 7}).toString(), QStringLiteral("WsEvent(%1, seq=7)"));
}

TEST(WsEvent, DecodeReturnsOnArbitraryFrames)
{
    const QList<QByteArray> seeds = {R"({"t":"READY","s":4,"d":"{\"a\":[1,{\"b\":null}]}","ts":1})",
                                     R"({"t":"X","d":{"k":"\u00e9\ud83d\ude00"}})", QByteArray(2000, '['),
                                     QByteArray("{\"d\":\"") + QByteArray(500, '{') + "\"}"};
    int decoded = 0;
    for (const QByteArray &frame : garbledInputs(seeds, 3000)) {
        if (const auto e = WsEvent::decode(QByteArrayView(frame))) {
            ++decoded;
            EXPECT_TRUE(WsEvent::decode(e->encode())) << frame.toHex().constData();
        }
    }
    EXPECT_GT(decoded, 0);
}
