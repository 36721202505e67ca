#include "views/home/internal_action_url.h"
#include "views/home/notification_payload.h"
#include "views/home/notification_route.h"

#include <QJsonValue>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kBigId = 1200000000000000001; // above 2^53: a double would change it

TEST(NotificationPayloadTest, IdsStayExactAndTextMustBeABase10Integer)
{
    struct Case {
        const char *name;
        QVariant value;
        std::optional<qint64> id;
    };
    const Case cases[] = {
        {"no value", QVariant(), std::nullopt},
        {"null", QVariant::fromValue(nullptr), std::nullopt},
        {"int", QVariant(12), 12},
        {"64-bit integer", QVariant(qlonglong(kBigId)), kBigId},
        {"64-bit text", QVariant(QStringLiteral("1200000000000000001")), kBigId},
        {"64-bit in a JSON value", QVariant(QJsonValue(kBigId)), kBigId},
        {"text", QVariant(QStringLiteral("12")), 12},
        {"spaced text", QVariant(QStringLiteral(" 42 ")), 42},
        {"negative text passes through", QVariant(QStringLiteral("-5")), -5},
        {"zero passes through", QVariant(0), 0},
        {"double keeps its integer part", QVariant(12.9), 12},
        {"text with letters", QVariant(QStringLiteral("12a")), std::nullopt},
        {"decimal text", QVariant(QStringLiteral("12.9")), std::nullopt},
        {"empty text", QVariant(QString()), std::nullopt},
        {"text past 64 bits", QVariant(QStringLiteral("9223372036854775808")), std::nullopt},
        {"largest text", QVariant(QStringLiteral("9223372036854775807")), std::numeric_limits<qint64>::max()},
        {"unsigned past 64 bits", QVariant(qulonglong(9223372036854775808ULL)), std::nullopt},
        {"double past 64 bits", QVariant(1e30), std::nullopt},
        {"not a number", QVariant(std::nan("")), std::nullopt},
        {"boolean", QVariant(true), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NotificationPayload::parseId(c.value), c.id);
    }
}

TEST(NotificationPayloadTest, EachFieldReadsTheFirstOfItsKeysThatIsPresentAndNotNull)
{
    const QVariant null = QVariant::fromValue(nullptr);
    const NotificationPayload p = NotificationPayload::read({
        {"nav_type", "dm"},
        {"navType", "ignored"},
        {"partner_id", null},
        {"partnerId", QStringLiteral("1200000000000000001")},
        {"sender_id", 3},
        {"academyId", 4},
        {"channel_id", qlonglong(kBigId)},
        {"dm_id", 6},
        {"postId", 7.5},
        {"replyId", "8"},
        {"lessonId", 9},
        {"assignmentId", 10},
        {"reviewSubmissionId", 11},
        {"groupId", 12},
        {"url", "/wallet"},
        {"session", "13"},
    });
    NotificationPayload expected;
    expected.type = QStringLiteral("dm");
    expected.partnerId = kBigId;
    expected.academyId = 4;
    expected.channelId = kBigId;
    expected.messageId = 6;
    expected.postId = 7;
    expected.replyId = 8;
    expected.eventId = 9;
    expected.assignmentId = 10;
    expected.submissionId = 11;
    expected.groupId = 12;
    expected.actionUrl = QStringLiteral("/wallet");
    expected.sessionId = 13;
    EXPECT_EQ(p, expected);

    // The first key wins over its aliases; an unparsable first value does not fall through.
    const NotificationPayload q = NotificationPayload::read(
        {{"type", "channel"}, {"nav_type", "dm"}, {"message_id", "x"}, {"messageId", 5}, {"action_url", ""}, {"url", "/shop"}});
    EXPECT_EQ(q.type, QStringLiteral("channel"));
    EXPECT_EQ(q.messageId, std::nullopt);
    EXPECT_EQ(q.actionUrl, QString());
}

struct ActionCase {
    const char *text;
    InternalActionUrl::Kind kind;
    const char *detail; // the profile section, "grades" for the grades hub, or the link kind's payload
};

QString detailOf(const InternalActionUrl &a)
{
    using K = ParsedLink::Kind;
    switch (a.kind) {
    case InternalActionUrl::Kind::profileSection:
        return a.profileSection;
    case InternalActionUrl::Kind::teachingHub:
        return a.gradesMode ? QStringLiteral("grades") : QStringLiteral("normal");
    case InternalActionUrl::Kind::link:
        switch (a.link.kind) {
        case K::teaching:
            return QStringLiteral("teaching %1 tab %2").arg(a.link.teaching.academyId).arg(a.link.teaching.tab);
        case K::forumPost:
            return QStringLiteral("post %1/%2/%3").arg(a.link.forumPost.channelId).arg(a.link.forumPost.postId).arg(a.link.forumPost.replyId.value_or(0));
        case K::message:
            return QStringLiteral("message %1/%2").arg(a.link.message.channelId).arg(a.link.message.messageId);
        case K::voiceInvite:
            return QStringLiteral("voice %1/%2").arg(a.link.voiceInvite.academyId).arg(a.link.voiceInvite.channelId);
        case K::group:
            return QStringLiteral("group %1 ").arg(a.link.group.groupId) + a.link.group.inviteCode;
        case K::gift:
            return QStringLiteral("gift ") + a.link.code;
        case K::userInvite:
            return QStringLiteral("user ") + a.link.code;
        case K::event:
            return QStringLiteral("event %1").arg(a.link.id);
        case K::academy:
            return QStringLiteral("academy %1").arg(a.link.id);
        case K::channel:
            return QStringLiteral("channel %1").arg(a.link.id);
        case K::academyInvite:
            return QStringLiteral("invite ") + a.link.code;
        default:
            return QStringLiteral("?");
        }
    default:
        return QString();
    }
}

TEST(InternalActionUrlTest, WordsThenLinkKindsInTheActionOrderThenTheAcademyHome)
{
    using K = InternalActionUrl::Kind;
    const ActionCase cases[] = {
        {"/wallet?from=notice", K::profileSection, "emeralds"},
        {"  WALLET ", K::profileSection, "emeralds"},
        {"/Shop", K::profileSection, "shop"},
        {"profile", K::profileSection, "profile"},
        {"/wallets", K::none, ""},
        {"wallet?x=1", K::none, ""},
        {"GRADES", K::teachingHub, "grades"},
        {"/gradebook", K::teachingHub, "grades"},
        {"/homework?tab=1", K::teachingHub, "normal"},
        {"talim", K::teachingHub, "normal"},
        {"/assignments", K::teachingHub, "normal"},
        {"korvel://academies/9/teaching?tab=grades&group_id=2", K::link, "teaching 9 tab 3"},
        {"korvel://channels/6/posts/7?reply=8", K::link, "post 6/7/8"},
        {"korvel://channels/12/messages/34", K::link, "message 12/34"},
        {"korvel://groups/5?invite=Ab", K::link, "group 5 Ab"},
        {"korvel://gift/abcd", K::link, "gift abcd"},
        {"korvel://events/5", K::link, "event 5"},
        {"korvel://academy/7", K::link, "academy 7"},
        {"korvel://channels/5", K::link, "channel 5"},
        {"korvel://invite/Ab_9-x", K::link, "invite Ab_9-x"},
        {"/academy", K::academyHome, ""},
        {"/LESSONS", K::academyHome, ""},
        {"/academy?x", K::none, ""},
        {"https://example.org/page", K::none, ""},
        {"ftp://example.org/file", K::none, ""},
        {"   ", K::none, ""},
    };
    for (const ActionCase &c : cases) {
        SCOPED_TRACE(c.text);
        const InternalActionUrl a = InternalActionUrl::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(detailOf(a), QString::fromUtf8(c.detail));
    }
}

TEST(NotificationRouteTest, TheFirstMatchingStepDecides)
{
    using K = NotificationRoute::Kind;
    struct Case {
        const char *name;
        QVariantMap payload;
        NotificationRoute route;
    };
    const Case cases[] = {
        {"a forum post wins over a dm type", {{"type", "dm"}, {"partner_id", 2}, {"post_id", 3}, {"channel_id", 4}}, {K::forumPost}},
        {"a post without a channel is no post", {{"type", "dm"}, {"partner_id", 2}, {"post_id", 3}}, {K::target}},
        {"an assignment with its academy", {{"assignment_id", 2}, {"academy_id", 1}, {"type", "grade"}}, {K::teaching}},
        {"feedback with an event", {{"type", "feedback"}, {"event_id", 5}, {"academy_id", 1}}, {K::eventFeedback}},
        {"feedback with an academy", {{"type", "feedback"}, {"academy_id", 1}}, {K::teaching, 0, true}},
        {"feedback alone", {{"type", "feedback"}}, {K::profile}},
        {"a grade", {{"type", "grade"}, {"academy_id", 1}}, {K::teaching, 3}},
        {"the gradebook", {{"type", "gradebook"}, {"academy_id", "1"}}, {K::teaching, 3}},
        {"a submission", {{"type", "submission"}, {"academy_id", 1}}, {K::teaching, 1}},
        {"homework", {{"type", "homework"}, {"academy_id", 1}}, {K::teaching, 0}},
        {"homework of academy 0", {{"type", "homework"}, {"academy_id", 0}}, {K::profile}},
        {"an event beats a channel and a partner", {{"type", "reminder"}, {"event_id", 5}, {"channel_id", 3}, {"partner_id", 2}}, {K::event}},
        {"an official notice", {{"type", "system_notification"}, {"partner_id", 0}}, {K::notices}},
        {"a broadcast", {{"type", "broadcast"}}, {K::notices}},
        {"an official notice naming a channel", {{"type", "system_notification"}, {"channel_id", 5}}, {K::target}},
        {"a direct message", {{"type", "dm"}, {"partner_id", 7}}, {K::target}},
        {"nothing at all", {}, {K::target}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const NotificationRoute route = NotificationRoute::decide(NotificationPayload::read(c.payload));
        EXPECT_EQ(route.kind, c.route.kind);
        EXPECT_EQ(route.initialTab, c.route.initialTab);
        EXPECT_EQ(route.isFeedback, c.route.isFeedback);
    }
}

TEST(NotificationRouteTest, TargetBranchesFollowTypeAndIds)
{
    using T = NotificationTargetKind;
    const std::optional<qint64> none;
    struct Case {
        const char *type;
        std::optional<qint64> partner;
        std::optional<qint64> channel;
        T kind;
    };
    const Case cases[] = {
        {"system_notification", none, none, T::notices},
        {"broadcast", 5, 0, T::notices},
        {"broadcast", none, 5, T::channel},
        {"dm", 0, none, T::notices},
        {"dm", none, none, T::none},
        {"dm", -3, none, T::none},
        {"direct_message", 7, none, T::conversation},
        {"dm_create", 7, 3, T::conversation},
        {"dm", 0, 3, T::none},
        {"", 7, 0, T::conversation},
        {"", 7, 5, T::channel},
        {"stage", none, 5, T::channel},
        {"", none, -1, T::none},
        {"", none, none, T::none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.partner.value_or(-99)) + " " + std::to_string(c.channel.value_or(-99)));
        EXPECT_EQ(notificationTargetKind(QString::fromLatin1(c.type), c.partner, c.channel), c.kind);
    }
}

} // namespace
