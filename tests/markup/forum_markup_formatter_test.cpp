#include "l10n/app_localizations.h"
#include "utils/app_settings.h"
#include "utils/markup/forum_markup_formatter.h"
#include "utils/markup/in_app_link.h"
#include "utils/markup/mention_format_cache.h"

#include <gtest/gtest.h>

namespace {

Member forumTestMember(qint64 id, const QString &nickname, const QString &username)
{
    Member m;
    m.userId = id;
    m.nickname = nickname;
    User u;
    u.id = id;
    u.username = username;
    m.user = u;
    return m;
}

class ForumMarkupFormatterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("https://korvel.example")));
        AppSettings::setLinkHosts({QStringLiteral("alt.example")}, {QStringLiteral("signin.example")}, {QStringLiteral("further.example")});
        AppLocalizations::load(QStringLiteral("en"));
        Channel general;
        general.id = 7;
        general.name = QStringLiteral("general");
        context.channels = {general};
        context.members = {forumTestMember(10, QStringLiteral("Ann Lee"), QStringLiteral("ann")),
                           forumTestMember(11, QStringLiteral("ANN"), QStringLiteral("other"))};
        Role role;
        role.name = QStringLiteral("mentors");
        context.roles = {role};
        context.groups = {{1, QStringLiteral("Night Owls"), QString(), false}, {2, QStringLiteral("Readers"), QStringLiteral("readers"), false}};
        context.events = {{5, QStringLiteral("Math Night")}};
    }
    void TearDown() override { AppLocalizations::load(QStringLiteral("uz")); }

    QString format(const QString &content) { return ForumMarkupFormatter::format(content, context); }
    ForumFormatContext context;
};

TEST_F(ForumMarkupFormatterTest, RecognisesTokensInTheForumOrder)
{
    struct ForumFormatCase {
        const char *content;
        const char *expected;
    };
    const ForumFormatCase cases[] = {
        // Channel tags and names; an unknown tag uses the lower-cased word; an unknown name stays.
        {"see <#7> and <#9>", "see [\\#general](channel://7) and [\\#channel](channel://9)"},
        {"#General now", "[\\#general](channel://7) now"},
        {"#nowhere a/#general x#general", "#nowhere a/#general x#general"},
        // "@everyone"/"@here" and known names; an unknown "@" word or one after a letter stays.
        {"@everyone @HERE", "[\\@everyone](mention://everyone) [\\@HERE](mention://HERE)"},
        {"hi@everyone @nobody", "hi@everyone @nobody"},
        {"@Ann Lee and @mentors", "[\\@Ann Lee](mention://Ann%20Lee) and [\\@mentors](mention://mentors)"},
        {"@readers @Night Owls @Night", "[\\@readers](mention://readers) [\\@Night Owls](mention://Night%20Owls) @Night"},
        {"@ann-x", "@ann-x"},
        // Events: a known tag shows "!" + title, an unknown one the word and its id.
        {"<event:5> <event:6>", "[\\!Math Night](event://5) [\\!Event \\#6](event://6)"},
        // Time tags: style as written, "f" when none; the prefix is ignored.
        {"<t:daily:09:30>", "[At 9\\:30 AM](time://recurring?val=09%3A30&style=f)"},
        {"<t:99999999999999999>", "<t:99999999999999999>"},
        // Code and links are set aside; tokens inside them stay as written.
        {"`@everyone <#7>` ```\n#general\n```", "`@everyone <#7>` ```\n#general\n```"},
        {"[@ann](https://x.example/#general) https://x.example/@ann", "[@ann](https://x.example/#general) https://x.example/@ann"},
        // A message link becomes a link first, so its path is never read as a channel name.
        {"msg://7/8", "[💬 Message \\#8](msg://7/8)"},
    };
    for (const ForumFormatCase &c : cases)
        EXPECT_EQ(format(QString::fromUtf8(c.content)), QString::fromUtf8(c.expected)) << c.content;
}

TEST_F(ForumMarkupFormatterTest, EventTagsStayWithoutEventsAndTheFirstHolderKeepsAName)
{
    context.events.clear();
    EXPECT_EQ(format(QStringLiteral("<event:5>")), QStringLiteral("<event:5>"));
    // "ANN" (a nickname) and "ann" (a user name) are one lower-cased name: one mention, once.
    EXPECT_EQ(format(QStringLiteral("@ann")), QStringLiteral("[\\@ann](mention://ann)"));
}

TEST_F(ForumMarkupFormatterTest, NameExpressionsCompileOncePerSetOfNames)
{
    MentionFormatCache::clear();
    const QString content = QStringLiteral("#general and @Ann Lee");
    const QString expected = QStringLiteral("[\\#general](channel://7) and [\\@Ann Lee](mention://Ann%20Lee)");
    const quint64 before = ForumMarkupFormatter::patternCompilations();
    EXPECT_EQ(format(content), expected);
    EXPECT_EQ(ForumMarkupFormatter::patternCompilations(), before + 2);
    // Other posts under the same names, from copies of the lists, reuse both.
    ForumFormatContext copy = context;
    copy.channels.detach();
    EXPECT_EQ(ForumMarkupFormatter::format(QStringLiteral("@mentors in #general"), copy),
              QStringLiteral("[\\@mentors](mention://mentors) in [\\#general](channel://7)"));
    EXPECT_EQ(ForumMarkupFormatter::patternCompilations(), before + 2);
    // A renamed channel compiles again (only what the text needs), and reads the new name only.
    context.channels[0].name = QStringLiteral("lobby");
    EXPECT_EQ(format(QStringLiteral("#general #lobby")), QStringLiteral("#general [\\#lobby](channel://7)"));
    EXPECT_EQ(ForumMarkupFormatter::patternCompilations(), before + 3);
    // Clearing the formatting caches forgets them.
    MentionFormatCache::clear();
    EXPECT_EQ(format(QStringLiteral("#lobby")), QStringLiteral("[\\#lobby](channel://7)"));
    EXPECT_EQ(ForumMarkupFormatter::patternCompilations(), before + 4);
}

TEST(ForumTimeLinkTest, RecurringTimeTargetsReadBackAsTimesOfDay)
{
    const InAppTarget target = InAppLink::read(InAppLink::recurringTime(QStringLiteral("9:05:30"), QStringLiteral("R")));
    EXPECT_EQ(target.kind, InAppTarget::Kind::TimeOfDay);
    EXPECT_EQ(target.value, QStringLiteral("9:05:30"));
    EXPECT_EQ(target.style, QStringLiteral("R"));
    EXPECT_EQ(InAppLink::read(u"time://recurring?val=%3Cb%3E&style=f").kind, InAppTarget::Kind::None);
}

} // namespace
