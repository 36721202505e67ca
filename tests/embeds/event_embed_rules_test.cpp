#include "test_languages.h"
#include "views/chat/embeds/event_embed_rules.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

using namespace EventEmbedRules;

AcademyEvent eventOf(const char *json)
{
    return AcademyEvent::fromJson(QJsonDocument::fromJson(json).object());
}

EventFeedbackBoard boardOf(const char *json)
{
    return EventFeedbackBoard::fromJson(QJsonDocument::fromJson(json).object());
}

const QDateTime kNow(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);

TEST(EventEmbedRules, AttendanceTintsNearAndAtTheMaximum)
{
    const struct {
        const char *json;
        std::optional<Chip> chip;
    } cases[] = {
        {R"({"id":1,"attendee_count":8,"max_attendees":10})", Chip{QStringLiteral("8/10"), Tint::Warning}},
        {R"({"id":1,"attendee_count":10,"max_attendees":10})", Chip{QStringLiteral("10/10"), Tint::Error}},
        {R"({"id":1,"attendee_count":12,"max_attendees":10})", Chip{QStringLiteral("12/10"), Tint::Error}},
        {R"({"id":1,"attendee_count":7,"max_attendees":10})", Chip{QStringLiteral("7/10"), Tint::None}},
        {R"({"id":1,"attendee_count":7})", Chip{QStringLiteral("7"), Tint::None}},
        {R"({"id":1,"max_attendees":5})", Chip{QStringLiteral("0/5"), Tint::None}},
        {R"({"id":1})", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(attendance(eventOf(c.json)), c.chip) << c.json;
}

TEST(EventEmbedRules, HeldTextStreakAndMissedInThreeLanguages)
{
    const AcademyEvent planned = eventOf(R"({"id":1,"is_recurring":true,"planned_occurrences":6,"completed_occurrences":2})");
    EXPECT_EQ(heldText(planned, en), QStringLiteral("2/6 held"));
    EXPECT_EQ(heldText(planned, ru), QStringLiteral("2/6 пров."));
    EXPECT_EQ(heldText(planned, uz), QStringLiteral("2/6 o'tkazilgan"));
    // Without a plan: the recurrence count plus what was held and missed.
    EXPECT_EQ(heldText(eventOf(R"({"id":1,"is_recurring":true,"recurrence_count":3,"completed_occurrences":2,"missed_occurrences":1})"), en),
              QStringLiteral("2/6 held"));
    EXPECT_EQ(heldText(eventOf(R"({"id":1,"is_recurring":true,"completed_occurrences":2})"), en), QStringLiteral("2 held"));
    EXPECT_EQ(heldText(eventOf(R"({"id":1,"is_recurring":true,"completed_occurrences":2})"), ru), QStringLiteral("Проведено: 2"));
    EXPECT_EQ(heldText(eventOf(R"({"id":1,"is_recurring":true})"), en), QStringLiteral("Recurring"));

    EXPECT_EQ(streakOrMissed(eventOf(R"({"id":1,"host_streak":3,"missed_occurrences":2})"), en),
              (Chip{QStringLiteral("3 in a row"), Tint::Warning}));
    EXPECT_EQ(streakOrMissed(eventOf(R"({"id":1,"host_streak":1,"missed_occurrences":2})"), uz),
              (Chip{QStringLiteral("2 o'tkazilmagan"), Tint::Error}));
    EXPECT_FALSE(streakOrMissed(eventOf(R"({"id":1,"host_streak":1})"), en));
    EXPECT_FALSE(showsRecurrence(eventOf(R"({"id":1,"completed_occurrences":1,"host_streak":1})")));
    EXPECT_TRUE(showsRecurrence(eventOf(R"({"id":1,"completed_occurrences":2})")));
}

TEST(EventEmbedRules, StatusByLinkAndLifecycle)
{
    const struct {
        const char *json;
        bool feedback;
        bool host;
        bool reviewed;
        Status status;
    } cases[] = {
        {R"({"id":1,"status":"live"})", false, false, false, {QStringLiteral("Live"), Tint::Live}},
        {R"({"id":1,"status":"cancelled"})", false, false, false, {QStringLiteral("Cancelled"), Tint::Error}},
        {R"({"id":1,"starts_at":"2026-05-01T10:00:00Z","ends_at":"2026-05-01T11:00:00Z"})", false, false, false,
         {QStringLiteral("Completed"), Tint::Tertiary}},
        // A recurring event never completes by time.
        {R"({"id":1,"is_recurring":true,"recurrence_count":0,"ends_at":"2026-05-01T11:00:00Z"})", false, false, false,
         {QStringLiteral("Upcoming"), Tint::Accent}},
        {R"({"id":1,"starts_at":"2026-07-01T10:00:00Z"})", false, false, false, {QStringLiteral("Upcoming"), Tint::Accent}},
        {R"({"id":1,"status":"live"})", true, true, false, {QStringLiteral("Session Feedback"), Tint::Accent}},
        {R"({"id":1})", true, false, true, {QStringLiteral("Session Feedback"), Tint::Success}},
        {R"({"id":1})", true, false, false, {QStringLiteral("Session Feedback"), Tint::Warning}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(status(eventOf(c.json), c.feedback, c.host, c.reviewed, kNow, en), c.status) << c.json;
}

TEST(EventEmbedRules, ReviewedCountsTheTargetSessionOrWithoutOneTheBoard)
{
    const std::optional<EventFeedbackBoard> board = boardOf(
        R"({"sessions":[{"id":5,"my_reviewed":true},{"id":6}],"target_session":{"id":6},"my_feedback":{"id":9,"rating":4}})");
    EXPECT_TRUE(reviewed(true, false, board, 5));
    EXPECT_FALSE(reviewed(true, false, board, 6));         // the board's own review counts only without a session
    EXPECT_TRUE(reviewed(true, false, board, std::nullopt));
    EXPECT_FALSE(reviewed(true, true, board, 5));          // never for the host
    EXPECT_FALSE(reviewed(false, false, board, 5));
    EXPECT_FALSE(reviewed(true, false, std::nullopt, 5));
    EXPECT_TRUE(reviewed(true, false, boardOf(R"({"target_session":{"id":7,"my_feedback_id":"3"}})"), 99));
}

TEST(EventEmbedRules, RatingsComeFromOneSource)
{
    const AcademyEvent e = eventOf(R"({"id":1,"rating_average":3.0,"rating_count":40})");
    const auto board = [](const char *json) { return std::optional<EventFeedbackBoard>(boardOf(json)); };
    EXPECT_EQ(ratings(e, board(R"({"target_session":{"id":2,"rating_count":12,"average_rating":4.5,"my_rating":4},"rating_count":30,"average_rating":2.0})"), 2, true),
              (Ratings{12, 4.5, 4}));
    EXPECT_EQ(ratings(e, board(R"({"target_session":{"id":2},"rating_count":30,"average_rating":2.0,"my_feedback":{"id":1,"rating":5}})"), 2, true),
              (Ratings{30, 2.0, 5}));
    EXPECT_EQ(ratings(e, std::nullopt, std::nullopt, false), (Ratings{40, 3.0, 0}));
    EXPECT_EQ(ratingText(Ratings{12, 4.5, 0}), QStringLiteral("4.5 (12)"));
}

TEST(EventEmbedRules, ButtonByViewer)
{
    const AcademyEvent e = eventOf(R"({"id":1})");
    const AcademyEvent live = eventOf(R"({"id":1,"status":"live"})");
    EXPECT_EQ(button(e, true, true, false, Ratings{0, 0, 0}, en), (Button{QStringLiteral("View reviews"), Tint::Accent, QStringLiteral("feedback")}));
    EXPECT_EQ(button(e, true, true, false, Ratings{7, 4, 0}, ru).label, QStringLiteral("Отзывы (7)"));
    EXPECT_EQ(button(e, true, false, true, Ratings{3, 4, 4}, en), (Button{QStringLiteral("4★ · Reviewed"), Tint::Success, QStringLiteral("reviewed")}));
    EXPECT_EQ(button(e, true, false, false, Ratings{}, en), (Button{QStringLiteral("Leave feedback"), Tint::Warning, QStringLiteral("feedback")}));
    EXPECT_EQ(button(live, false, false, false, Ratings{}, en).label, QStringLiteral("Join live"));
    EXPECT_EQ(button(e, false, false, false, Ratings{}, en).label, QStringLiteral("View event"));
}

TEST(EventEmbedRules, ManageRightsInSixtyFourBitMasks)
{
    const AcademyEvent e = eventOf(R"({"id":1,"teacher_id":"5","academy_id":9})");
    EXPECT_FALSE(canManage(std::nullopt, e, 5, kManageEventBits));
    EXPECT_TRUE(canManage(5, e, std::nullopt, std::nullopt));   // the teacher
    EXPECT_TRUE(canManage(7, e, 7, std::nullopt));              // the owner
    EXPECT_TRUE(canManage(7, e, 1, quint64(0x80000)));          // manage all academy events
    EXPECT_TRUE(canManage(7, e, 1, quint64(0x80000000)));       // administrator, above 32 bits signed
    EXPECT_FALSE(canManage(7, e, 1, quint64(0x100000000ULL)));  // a high bit that grants nothing here
    EXPECT_FALSE(canManage(7, e, 1, std::nullopt));
}

TEST(AcademyEventRecord, ReadsTheWrapperAndRefusesWhatHasNoId)
{
    const AcademyEvent wrapped = eventOf(R"({"event":{"id":"1500000000000000001","title":"Club","price_cents":300},"is_enrolled":true})");
    EXPECT_EQ(wrapped.id, 1500000000000000001);
    EXPECT_TRUE(wrapped.isEnrolled);
    EXPECT_EQ(wrapped.price, 300);
    EXPECT_EQ(wrapped.durationMinutes, 60);
    EXPECT_EQ(wrapped.status, QStringLiteral("scheduled"));
    EXPECT_THROW(eventOf(R"({"title":"no id"})"), std::invalid_argument);
    EXPECT_THROW(eventOf(R"({"id":[1]})"), std::invalid_argument);
}

} // namespace
