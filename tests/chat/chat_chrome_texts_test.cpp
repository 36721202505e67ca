#include "test_languages.h"
#include "utils/app_clock.h"
#include "utils/app_date_time.h"
#include "views/chat/call_record_card_text.h"
#include "views/chat/channel_header_rules.h"
#include "views/chat/chat_date_divider_text.h"
#include "views/chat/time_tag_details.h"

#include <QTimeZone>
#include <limits>
#include <gtest/gtest.h>

namespace {

const QTimeZone chromeBerlin(QByteArray("Europe/Berlin"));

QDateTime berlin(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), chromeBerlin);
}

// Berlin's clocks go forward in the night to Sunday 29 March 2026; "now" is that Sunday, 23:00.
class ChromeClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppClock::setTimeZoneOverride(chromeBerlin);
        AppClock::setOverride([] { return berlin(2026, 3, 29, 23, 0).toUTC(); });
    }
    void TearDown() override
    {
        AppClock::setOverride({});
        AppClock::setTimeZoneOverride(std::nullopt);
    }
};

TEST_F(ChromeClock, DividerCountsCalendarDaysAcrossTheSpringForwardNight)
{
    struct DividerCase {
        QDateTime at;
        const AppLocalizations *l10n;
        const char *expected;
    };
    const DividerCase cases[] = {
        // 22.5 hours ago, but this morning.
        {berlin(2026, 3, 29, 0, 30), &en, "Today"},
        // 22.5 hours ago as well (the night lost an hour), and yesterday evening.
        {berlin(2026, 3, 28, 23, 30), &en, "Yesterday"},
        {berlin(2026, 3, 28, 0, 0), &ru, "Вчера"},
        // 46.5 hours ago: two calendar days, so the date.
        {berlin(2026, 3, 27, 23, 30), &en, "March 27"},
        {berlin(2026, 3, 27, 23, 30), &ru, "27 марта"},
        {berlin(2026, 3, 27, 23, 30), &uz, "27-mart"},
        // A skewed clock: later than today is a date, not "Today".
        {berlin(2026, 3, 30, 9, 0), &en, "March 30"},
        {berlin(2025, 12, 31, 12, 0), &en, "December 31, 2025"},
        {berlin(2025, 12, 31, 12, 0), &ru, "31 декабря 2025 г."},
        {berlin(2025, 12, 31, 12, 0), &uz, "31-dekabr, 2025"},
    };
    for (const DividerCase &c : cases)
        EXPECT_EQ(ChatDateDividerText::format(c.at, *c.l10n), QString::fromUtf8(c.expected)) << c.at.toString(Qt::ISODate).toStdString();
}

TEST_F(ChromeClock, SameLocalDayComparesLocalDates)
{
    // One UTC day, two Berlin days.
    const QDateTime late = QDateTime(QDate(2026, 6, 1), QTime(21, 30), QTimeZone::utc());
    const QDateTime later = QDateTime(QDate(2026, 6, 1), QTime(22, 30), QTimeZone::utc());
    EXPECT_FALSE(ChatDateDividerText::isSameLocalDay(late, later));
    EXPECT_TRUE(ChatDateDividerText::isSameLocalDay(later, later.addSecs(3600)));
}

TEST_F(ChromeClock, MomentDetailsShowUtcWhateverTheZone)
{
    const auto berlinMoment = TimeTagDetails::moment(1700000000, QStringLiteral("f"), en);
    AppClock::setTimeZoneOverride(QTimeZone(QByteArray("Asia/Tashkent")));
    const auto tashkentMoment = TimeTagDetails::moment(1700000000, QStringLiteral("f"), en);
    ASSERT_TRUE(berlinMoment && tashkentMoment);
    EXPECT_EQ(berlinMoment->utc, tashkentMoment->utc);
    EXPECT_NE(berlinMoment->local, tashkentMoment->local);
    EXPECT_TRUE(berlinMoment->utc.endsWith(QStringLiteral(" UTC")));
    EXPECT_TRUE(berlinMoment->utc.contains(QStringLiteral("2023"))) << berlinMoment->utc.toStdString();
    EXPECT_TRUE(berlinMoment->utc.contains(QStringLiteral("10:13"))) << berlinMoment->utc.toStdString();
    EXPECT_EQ(berlinMoment->tag, QStringLiteral("<t:1700000000:f>"));
    EXPECT_FALSE(TimeTagDetails::moment(std::numeric_limits<qint64>::max(), QStringLiteral("f"), en));
}

TEST_F(ChromeClock, DailyTimeDetails)
{
    struct DailyCase {
        const char *text;
        const char *style;
        const char *tag;
        QDateTime next;
    };
    // 23:00 now: every earlier time of day is next due tomorrow.
    const DailyCase cases[] = {
        {"09:05", "daily", "<t:09:05>", berlin(2026, 3, 30, 9, 5)},
        {"09:05", "R", "<t:09:05:R>", berlin(2026, 3, 30, 9, 5)},
        {"9:5", "f", "<t:9:5>", berlin(2026, 3, 30, 9, 5)},
        {"23:30", "r", "<t:23:30:R>", berlin(2026, 3, 29, 23, 30)},
    };
    for (const DailyCase &c : cases) {
        const TimeTagDetails::Daily d = TimeTagDetails::daily(QString::fromUtf8(c.text), QString::fromUtf8(c.style), ru);
        EXPECT_EQ(d.tag, QString::fromUtf8(c.tag)) << c.text;
        EXPECT_TRUE(d.next.startsWith(AppDateTime::formatDateTime(c.next, ru))) << d.next.toStdString();
    }
    EXPECT_EQ(TimeTagDetails::daily(QStringLiteral("9:5"), QStringLiteral("f"), ru).time, QStringLiteral("09:05"));
    EXPECT_EQ(TimeTagDetails::daily(QStringLiteral("9:5:7"), QStringLiteral("f"), ru).time, QStringLiteral("09:05:07"));
}

TEST(CallRecordCardText, TitleSubtitleIconAndTint)
{
    using Card = CallRecordCardText::Card;
    using Icon = CallRecordCardText::Icon;
    using Tone = CallRecordCardText::Tone;
    struct CardCase {
        const char *content;
        bool own;
        Card expected;
    };
    const CardCase cases[] = {
        {"[call]", false, {"Voice call", "Call ended", Icon::Phone, Tone::Online, false}},
        {"[call:video|missed|0]", true, {"Outgoing call (no answer)", "Unanswered video call", Icon::Video, Tone::Error, true}},
        {"[call:voice|missed|0]", true, {"Outgoing call (no answer)", "Missed voice call", Icon::Phone, Tone::Error, false}},
        {"[call:video|missed|0]", false, {"Missed call", "Missed video call", Icon::MissedVideo, Tone::Error, true}},
        {"[call:voice|missed|0]", false, {"Missed call", "Missed voice call", Icon::MissedCall, Tone::Error, false}},
        {"[call:voice|declined|0]", true, {"Call declined", "Voice call", Icon::MissedCall, Tone::Neutral, false}},
        {"[call:video|declined|0]", false, {"Declined call", "Video call", Icon::MissedCall, Tone::Neutral, true}},
        {"[call:voice|answered|65]", false, {"Voice call", "1m 5s", Icon::Phone, Tone::Online, false}},
        {"[call:video|ended|0]", true, {"Video call", "Call ended", Icon::Video, Tone::Online, true}},
    };
    for (const CardCase &c : cases)
        EXPECT_EQ(CallRecordCardText::describe(QString::fromUtf8(c.content), c.own, en), c.expected) << c.content;

    EXPECT_EQ(CallRecordCardText::describe(QStringLiteral("[call:voice|missed|0]"), true, ru).title,
              QStringLiteral("Исходящий звонок (без ответа)"));
}

TEST(CallRecordCardText, CallBackOnlyToAPartner)
{
    EXPECT_TRUE(CallRecordCardText::hasCallBack(5, true));
    EXPECT_FALSE(CallRecordCardText::hasCallBack(5, false));
    EXPECT_FALSE(CallRecordCardText::hasCallBack(0, true));
    EXPECT_FALSE(CallRecordCardText::hasCallBack(-3, true));
}

TEST(ChannelHeaderRules, VoiceSubtitle)
{
    using Input = ChannelHeaderRules::VoiceSubtitleInput;
    struct SubtitleCase {
        Input input;
        const char *expected;
    };
    const auto make = [](bool engine, bool here, int people, bool queue, const char *queueTopic, const char *roomTopic,
                         const char *channelTopic, std::optional<QString> event) {
        return Input{engine, here, people, queue, QString::fromUtf8(queueTopic), QString::fromUtf8(roomTopic),
                     QString::fromUtf8(channelTopic), std::move(event)};
    };
    const SubtitleCase cases[] = {
        // Nobody in the room and no live event: nothing.
        {make(true, false, 0, false, "", "", "Grammar", std::nullopt), ""},
        // Someone joined: the channel's topic.
        {make(true, false, 1, false, "", "", "Grammar", std::nullopt), "Grammar"},
        // An empty room shows the live event's title.
        {make(true, false, 0, false, "", "", "Grammar", QStringLiteral(" Speaking club ")), "Speaking club"},
        {make(false, false, 3, false, "", "", "Grammar", std::nullopt), ""},
        // In the room: its live topic over the stored one.
        {make(true, true, 1, false, "", "Live Q&A", "Grammar", std::nullopt), "Live Q&A"},
        {make(true, true, 1, false, "", "  ", "Grammar", std::nullopt), "Grammar"},
        // Queues: the queue's topic.
        {make(true, false, 2, true, "Turn-taking", "", "Queue room", std::nullopt), "Turn-taking"},
        {make(true, false, 2, true, "", "", "  ", QStringLiteral("Exam")), "Exam"},
    };
    for (const SubtitleCase &c : cases)
        EXPECT_EQ(ChannelHeaderRules::voiceSubtitle(c.input), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(ChannelHeaderRules, BadgeAndSpacing)
{
    EXPECT_EQ(ChannelHeaderRules::unreadBadge(0), QString());
    EXPECT_EQ(ChannelHeaderRules::unreadBadge(5), QStringLiteral("5"));
    EXPECT_EQ(ChannelHeaderRules::unreadBadge(99), QStringLiteral("99"));
    EXPECT_EQ(ChannelHeaderRules::unreadBadge(100), QStringLiteral("99+"));
    EXPECT_EQ(ChannelHeaderRules::unreadBadge(150), QStringLiteral("99+"));
    EXPECT_EQ(ChannelHeaderRules::sidePadding(true, 419), 10);
    EXPECT_EQ(ChannelHeaderRules::sidePadding(true, 420), 14);
    EXPECT_EQ(ChannelHeaderRules::sidePadding(false, 300), 14);
}

} // namespace
