#include "models/channel.h"
#include "models/channel_group.h"
#include "models/member.h"
#include "models/academy_permission.h"

#include "record_test_support.h"
#include "sample_data.h"

namespace {
QJsonObject parse(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

Member memberHolding(qint64 server)
{
    Member m;
    m.userId = 3;
    m.effectivePermissions = server;
    return m;
}
} // namespace

class ChannelJson : public FixedClockTest {};

TEST_F(ChannelJson, DefaultsGroupAndForumTags)
{
    const Channel c = Channel::fromJson(parse(R"({"id": 1, "group": {"id": 12.5, "name": "Cohort A"},
        "forum_tags": [1, {"id": 4, "name": "Math", "is_mod_only": true}, "x"]})"));
    EXPECT_TRUE(c.isText());
    EXPECT_EQ(c.groupId, 12);
    EXPECT_EQ(c.groupName, QStringLiteral("Cohort A"));
    EXPECT_EQ(c.forumLayout, QStringLiteral("list"));
    EXPECT_EQ(c.forumDefaultSort, QStringLiteral("active"));
    EXPECT_TRUE(c.forumQaMode);
    ASSERT_EQ(c.forumTags.size(), 1);
    EXPECT_TRUE(c.forumTags[0].isModOnly);
    EXPECT_EQ(c.createdAt.millis(), nowMs()); // no time: the moment of parsing

    const Channel own = Channel::fromJson(parse(R"({"group_id": 7, "group": {"id": 12, "name": "Cohort A"}})"));
    EXPECT_EQ(own.groupId, 7);
    EXPECT_EQ(own.groupName, QStringLiteral("Cohort A"));
    EXPECT_EQ(Channel::fromJson(parse(R"({"group_name": "B"})")).groupName, QStringLiteral("B"));
    EXPECT_FALSE(Channel::fromJson(parse(R"({"group": "junk"})")).groupId);

    for (const char *type : {"text", "voice", "stage", "queue", "forum", "announcement", "Voice"}) {
        Channel t;
        t.type = QString::fromLatin1(type);
        const int matches = t.isText() + t.isVoice() + t.isStage() + t.isQueue() + t.isForum() + t.isAnnouncement();
        EXPECT_EQ(matches, t.type == QLatin1StringView("Voice") ? 0 : 1) << type;
        EXPECT_EQ(t.isVoiceOrStage(), t.isVoice() || t.isStage() || t.isQueue()) << type;
    }
}

TEST_F(ChannelJson, WritesItsKeysAndCopies)
{
    const Channel c = Channel::fromJson(parse(R"({"id": 1300000000000000002, "academy_id": 1100000000000000001,
        "name": "general", "my_permissions": 64, "forum_tags": [{"id": 1}]})"));
    EXPECT_EQ(c.toJson().toJson(),
              QByteArray(R"({"id":1300000000000000002,"academy_id":1100000000000000001,"category_id":null,"group_id":null,)"
                         R"("name":"general","type":"text","topic":"","status":"","user_limit":0,"position":0,)"
                         R"("is_private":false,"slowmode_seconds":0,"forum_layout":"list","forum_qa_mode":true,)"
                         R"("forum_default_sort":"active","forum_require_tag":false,"forum_guidelines":""})"));

    EXPECT_FALSE(c.copyWith({.groupId = 9, .clearGroupId = true}).groupId);
    const Channel moved = c.copyWith({.categoryId = 5, .position = 3});
    EXPECT_EQ(moved.categoryId, 5);
    EXPECT_EQ(moved.position, 3);
    EXPECT_EQ(moved.myPermissions, 64);
    EXPECT_FALSE(moved.copyWith({.clearCategoryId = true}).categoryId);

    Category category = Category::fromJson(parse(R"({"id": 1, "academy_id": 2, "name": "General"})"));
    EXPECT_EQ(category.toJson().toJson(), QByteArray(R"({"id":1,"academy_id":2,"name":"General","position":0,"is_private":false})"));
    category.groupId = 4;
    EXPECT_EQ(category.toJson().toJsonObject().keys().size(), 6);
}

TEST(ChannelPermissions, OwnValueMemberAndAnnouncementRule)
{
    using namespace AcademyPermission;
    Channel announcement;
    announcement.type = QStringLiteral("announcement");
    Channel voice;
    voice.type = QStringLiteral("voice");
    const Member plain = memberHolding(defaultMember);
    const Member announcer = memberHolding(sendAnnouncements);
    const Member voiceMember = memberHolding(connectVoice);

    struct Case {
        const char *what;
        Channel channel;
        std::optional<qint64> own;
        qint64 permission;
        const Member *member;
        bool owner;
        bool allowed;
    } cases[] = {
        {"announcement, plain member", announcement, {}, sendMessages, &plain, false, false},
        {"announcement, announcer", announcement, {}, sendMessages, &announcer, false, true},
        {"announcement, no member", announcement, {}, sendMessages, nullptr, false, false},
        {"announcement, own value", announcement, sendMessages, sendMessages, &plain, false, true},
        {"announcement, other bit", announcement, {}, attachFiles, &plain, false, true},
        {"own value 0 beats member", voice, 0, connectVoice, &voiceMember, false, false},
        {"own administrator", voice, administrator, connectVoice, nullptr, false, true},
        {"owner", voice, 0, connectVoice, nullptr, true, true},
        {"no member, default bit", Channel{}, {}, attachFiles, nullptr, false, true},
        {"no member, moderator bit", Channel{}, {}, manageMessages, nullptr, false, false},
    };
    for (Case &c : cases) {
        c.channel.myPermissions = c.own;
        EXPECT_EQ(c.channel.hasPermission(c.permission, c.member, c.owner), c.allowed) << c.what;
    }

    Channel own;
    own.myPermissions = 0;
    EXPECT_TRUE(own.hasAnyPermission(forumModeration, nullptr, true));
    EXPECT_FALSE(own.hasAnyPermission(forumModeration, &plain, false));
    Channel open;
    const Member admin = memberHolding(administrator);
    const Member queueHoster = memberHolding(hostQueue30);
    EXPECT_FALSE(open.hasAnyPermission(forumModeration, &announcer, false));
    EXPECT_TRUE(open.hasAnyPermission(forumModeration, &admin, false));
    EXPECT_TRUE(open.hasAnyPermission(queueHost, &queueHoster, false));
    EXPECT_TRUE(open.hasAnyPermission(viewChannels, nullptr, false));
}

TEST(ChannelGroups, ReadTheSampleAcademy)
{
    const QJsonArray groups = SampleData::object(QStringLiteral("channels.json")).value("1100000000000000001").toArray();
    ASSERT_FALSE(groups.isEmpty());
    QSet<QString> types;
    QSet<qint64> ids;
    bool uncategorised = false;
    for (const QJsonValue &v : groups) {
        const ChannelGroup g = ChannelGroup::fromJson(v.toObject());
        uncategorised |= !g.category;
        for (const Channel &c : g.channels) {
            types.insert(c.type);
            EXPECT_FALSE(ids.contains(c.id)) << c.id;
            ids.insert(c.id);
            EXPECT_EQ(c.categoryId, g.category ? std::optional(g.category->id) : std::nullopt) << c.name.toStdString();
            EXPECT_EQ(c.academyId, 1100000000000000001LL);
        }
    }
    EXPECT_TRUE(uncategorised);
    EXPECT_EQ(types, (QSet<QString>{"text", "voice", "stage", "queue", "forum", "announcement"}));

    const ChannelGroup junk = ChannelGroup::fromJson(parse(R"({"category": 5, "channels": ["x", {"id": 1}]})"));
    EXPECT_FALSE(junk.category);
    EXPECT_EQ(junk.channels.size(), 1);
}
