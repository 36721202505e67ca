#include "views/academy/channel_sidebar_rules.h"

#include <gtest/gtest.h>

namespace SbRules = ChannelSidebarRules;

namespace {
constexpr qint64 kRulesOwner = 10;
constexpr qint64 kRulesUser = 20;
constexpr qint64 kRulesDefaultBits = 0x11F41;

Member rulesMember(qint64 extraBits)
{
    Member m;
    m.userId = kRulesUser;
    m.effectivePermissions = kRulesDefaultBits | extraBits;
    return m;
}

Channel rulesChannel(qint64 id, const char *name, const char *topic = "", std::optional<qint64> groupId = std::nullopt)
{
    Channel c;
    c.id = id;
    c.name = QString::fromUtf8(name);
    c.topic = QString::fromUtf8(topic);
    c.groupId = groupId;
    return c;
}

ChannelGroup rulesGroup(std::optional<qint64> categoryId, const char *name, QList<Channel> channels,
                   std::optional<qint64> groupId = std::nullopt)
{
    ChannelGroup g;
    if (categoryId) {
        Category c;
        c.id = *categoryId;
        c.name = QString::fromUtf8(name);
        c.groupId = groupId;
        g.category = c;
    }
    g.channels = std::move(channels);
    return g;
}

// Learning groups: 7 owns category 300 and is managed by the user; 8 owns category 400 (found
// only through the category) and is not; 9 protects rulesChannel 55.
SbRules::GroupLookup rulesLookup()
{
    static const QList<LearningGroupInfo> groups = [] {
        LearningGroupInfo managed;
        managed.id = 7;
        managed.categoryId = 300;
        managed.canManage = true;
        LearningGroupInfo other;
        other.id = 8;
        other.categoryId = 400;
        LearningGroupInfo guarded;
        guarded.id = 9;
        guarded.assignmentsChannelId = 55;
        return QList<LearningGroupInfo>{managed, other, guarded};
    }();
    auto find = [](auto match) -> std::optional<LearningGroupInfo> {
        for (const LearningGroupInfo &g : groups)
            if (match(g))
                return g;
        return std::nullopt;
    };
    return {[find](qint64 id) { return find([id](const LearningGroupInfo &g) { return g.id == id; }); },
            [find](qint64 id) { return find([id](const LearningGroupInfo &g) { return g.categoryId == id; }); },
            [find](qint64 id) { return find([id](const LearningGroupInfo &g) { return g.assignmentsChannelId == id; }); }};
}

QStringList rulesNames(const QList<ChannelGroup> &groups)
{
    QStringList out;
    for (const ChannelGroup &g : groups) {
        QStringList channels;
        for (const Channel &c : g.channels)
            channels << c.name;
        out << (g.category ? g.category->name : QStringLiteral("-")) + QLatin1Char(':') + channels.join(QLatin1Char(','));
    }
    return out;
}

const QList<ChannelGroup> kRulesAcademy{
    rulesGroup(std::nullopt, "", {rulesChannel(1, "announcements", "News from the team")}),
    rulesGroup(100, "General", {rulesChannel(2, "general", "Say hi"), rulesChannel(3, "Off-Topic"), rulesChannel(4, "homework", "Ask a question")}),
    rulesGroup(200, "Empty", {}),
    rulesGroup(300, "Group of 7", {}, 7),
    rulesGroup(400, "Group of 8", {}),
    rulesGroup(500, "Voice rooms", {rulesChannel(5, "Study Room"), rulesChannel(6, "lecture", "weekly general talk")}),
};
} // namespace

TEST(ChannelSidebarRules, RightsFollowOwnerAndChannelBits)
{
    struct RightsCase {
        const char *who;
        std::optional<qint64> userId;
        std::optional<qint64> extraBits; // none: no member record
        bool manage;
        bool create;
    };
    const RightsCase cases[] = {
        {"owner without a record", kRulesOwner, std::nullopt, true, true},
        {"no user", std::nullopt, 0x2, false, false},
        {"no member record", kRulesUser, std::nullopt, false, false},
        {"plain member", kRulesUser, 0, false, false},
        {"manage channels", kRulesUser, 0x2, true, true},
        {"administrator", kRulesUser, 0x80000000LL, true, true},
        {"create only", kRulesUser, 0x1000000, false, true},
    };
    for (const RightsCase &c : cases) {
        const std::optional<Member> member = c.extraBits ? std::optional<Member>(rulesMember(*c.extraBits)) : std::nullopt;
        const SbRules::Rights r = SbRules::rightsOf(kRulesOwner, c.userId, member);
        EXPECT_EQ(r.manageChannels, c.manage) << c.who;
        EXPECT_EQ(r.createChannels, c.create) << c.who;
    }
}

TEST(ChannelSidebarRules, OneChannelIsManagedThroughItsManagedGroup)
{
    const SbRules::Rights none;
    EXPECT_TRUE(SbRules::canManageChannel(none, rulesChannel(60, "x", "", 7), rulesLookup()));
    EXPECT_FALSE(SbRules::canManageChannel(none, rulesChannel(61, "x", "", 8), rulesLookup()));
    EXPECT_FALSE(SbRules::canManageChannel(none, rulesChannel(62, "x", "", 0), rulesLookup()));
    EXPECT_FALSE(SbRules::canManageChannel(none, rulesChannel(60, "x", "", 7), SbRules::GroupLookup{})); // no rulesGroup store
    EXPECT_TRUE(SbRules::canManageChannel({true, true}, rulesChannel(63, "x"), SbRules::GroupLookup{}));
    EXPECT_TRUE(SbRules::isProtectedChannel(55, rulesLookup()));
    EXPECT_FALSE(SbRules::isProtectedChannel(56, rulesLookup()));
    EXPECT_FALSE(SbRules::isProtectedChannel(55, SbRules::GroupLookup{}));
}

TEST(ChannelSidebarRules, FilterBySearchAndByRights)
{
    struct FilterCase {
        const char *what;
        const char *query;
        SbRules::Rights rights;
        bool groupStore;
        QStringList shown;
    };
    const SbRules::Rights member;
    const SbRules::Rights manager{true, true};
    const FilterCase cases[] = {
        {"one rulesChannel of a category matches: that rulesChannel alone", "off", member, true, {"General:Off-Topic"}},
        {"topics match too, in order, across groups", "general", member, true,
         {"General:general", "Voice rooms:lecture"}},
        {"only a category name matches: the whole category", "voice", member, true, {"Voice rooms:Study Room,lecture"}},
        {"an empty category whose name matches", "empty", member, true, {"Empty:"}},
        {"the loose rulesGroup stays only through a rulesChannel", "news", member, true, {"-:announcements"}},
        {"nothing matches", "zzz", manager, true, {}},
        {"a manager sees every empty category", "", manager, false,
         {"-:announcements", "General:general,Off-Topic,homework", "Empty:", "Group of 7:", "Group of 8:",
          "Voice rooms:Study Room,lecture"}},
        {"a member sees empty categories only of groups they manage", "", member, true,
         {"-:announcements", "General:general,Off-Topic,homework", "Group of 7:", "Voice rooms:Study Room,lecture"}},
        {"without a rulesGroup store no empty category", "", member, false,
         {"-:announcements", "General:general,Off-Topic,homework", "Voice rooms:Study Room,lecture"}},
    };
    for (const FilterCase &c : cases) {
        const SbRules::GroupLookup groups = c.groupStore ? rulesLookup() : SbRules::GroupLookup{};
        EXPECT_EQ(rulesNames(SbRules::filterGroups(kRulesAcademy, QString::fromUtf8(c.query), c.rights, groups)), c.shown) << c.what;
    }
}

TEST(ChannelSidebarRules, QueryIsTrimmedLowerCaseAndEnterOpensTheFirstChannel)
{
    EXPECT_EQ(SbRules::normalizedQuery(QStringLiteral("  Off-TOPIC \t")), QStringLiteral("off-topic"));
    EXPECT_EQ(SbRules::normalizedQuery(QStringLiteral("   ")), QString());
    const QList<ChannelGroup> empty{rulesGroup(200, "Empty", {})};
    EXPECT_FALSE(SbRules::firstChannel(empty));
    const QList<ChannelGroup> shown = SbRules::filterGroups(kRulesAcademy, QStringLiteral("o"), {}, rulesLookup());
    ASSERT_TRUE(SbRules::firstChannel(shown));
    EXPECT_EQ(SbRules::firstChannel(shown)->id, 1);
    const QList<ChannelGroup> afterEmpty{rulesGroup(200, "Empty", {}), rulesGroup(100, "General", {rulesChannel(2, "general")})};
    EXPECT_EQ(SbRules::firstChannel(afterEmpty)->id, 2);
}

TEST(ChannelSidebarRules, EscapeClearsTheQueryThenDropsTheFocus)
{
    using Out = SbRules::EscapeOutcome;
    EXPECT_EQ(SbRules::escapeOutcome(QStringLiteral("gen"), true), Out::ClearQuery);
    EXPECT_EQ(SbRules::escapeOutcome(QStringLiteral("gen"), false), Out::ClearQuery);
    EXPECT_EQ(SbRules::escapeOutcome(QString(), true), Out::DropFocus);
    EXPECT_EQ(SbRules::escapeOutcome(QString(), false), Out::Ignored);
}

TEST(ChannelSidebarRules, FirstAndLastAreTheCategorisedEnds)
{
    const QList<ChannelGroup> shown = kRulesAcademy;
    struct PlaceCase {
        int index;
        bool searching;
        bool first;
        bool last;
    };
    const PlaceCase cases[] = {{0, false, false, false}, {1, false, true, false}, {2, false, false, false},
                               {5, false, false, true},  {0, true, true, true},   {3, true, true, true}};
    for (const PlaceCase &c : cases) {
        const SbRules::SectionPlace place = SbRules::sectionPlace(shown, c.index, c.searching);
        EXPECT_EQ(place.isFirst, c.first) << c.index << c.searching;
        EXPECT_EQ(place.isLast, c.last) << c.index << c.searching;
    }
}
