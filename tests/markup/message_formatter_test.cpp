#include "l10n/app_localizations.h"
#include "utils/app_date_time.h"
#include "utils/app_settings.h"
#include "utils/markup/in_app_link.h"
#include "utils/markup/mention_format_cache.h"
#include "utils/markup/markup_writers.h"
#include "utils/markup/message_formatter.h"

#include <gtest/gtest.h>

namespace {

Member formatterMember(qint64 userId, const QString &nickname, const QString &username, const QString &displayName = {})
{
    Member m;
    m.userId = userId;
    m.nickname = nickname;
    User u;
    u.id = userId;
    u.username = username;
    u.displayName = displayName;
    m.user = u;
    return m;
}

Channel formatterChannel(qint64 id, const QString &name)
{
    Channel c;
    c.id = id;
    c.academyId = 3;
    c.name = name;
    return c;
}

class MessageFormatterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("https://korvel.example")));
        AppSettings::setLinkHosts({QStringLiteral("alt.example")}, {QStringLiteral("signin.example")}, {QStringLiteral("further.example")});
        AppLocalizations::load(QStringLiteral("en"));
        MentionFormatCache::clear();
        MentionFormatCache::setFrameStampSource({});
        context.messageId = 1;
        context.academyId = 3;
        context.channels = {formatterChannel(100000000000000001, QStringLiteral("general")), formatterChannel(2, QStringLiteral("dev-team")),
                            formatterChannel(4, QStringLiteral("*loud*"))};
        context.members = {formatterMember(10, QStringLiteral("Ann Lee"), QStringLiteral("ann")),
                           formatterMember(11, QString(), QStringLiteral("ro(b)")),
                           formatterMember(12, QStringLiteral("[x](https://evil.example)"), QStringLiteral("eve"))};
        context.events = {{5, QStringLiteral("Math Night")}};
    }
    void TearDown() override
    {
        MentionFormatCache::setFrameStampSource({});
        MentionFormatCache::clear();
        AppLocalizations::load(QStringLiteral("uz"));
    }

    QString format(const QString &content) { return MessageFormatter::formatMentions(content, context); }

    AppSettings::Scope scope;
    MessageFormatContext context;
};

} // namespace

TEST_F(MessageFormatterTest, RewritesEachTokenFamilyIntoInAppLinks)
{
    const AppLocalizations en(QStringLiteral("en"));
    const QString stamp = MessageFormatter::escapeLabel(AppDateTime::formatTimestampTag(1700000000, QStringLiteral("f"), en));
    const QString daily = MessageFormatter::escapeLabel(AppDateTime::formatTimeTag(QStringLiteral("9:05"), QStringLiteral("daily"), en));
    const QString at = MessageFormatter::escapeLabel(AppDateTime::formatTimeTag(QStringLiteral("10:00"), QStringLiteral("t"), en));
    const struct {
        QString content, expected;
    } cases[] = {
        {"hello world", "hello world"},
        // Channels: tags, 15..21 digit ids, "@" ids of given channels, names.
        {"<#100000000000000001>", R"([\#general](channel://100000000000000001))"},
        {"<#7>", R"([\#channel](channel://7))"},
        {"#123456789012345", R"([\#channel](channel://123456789012345))"},
        {"#123456789012345678901", "#123456789012345678901"}, // beyond 64 bits: stays text
        {"@100000000000000001", R"([\#general](channel://100000000000000001))"},
        {"@123456789012345", R"([\@123456789012345](mention://123456789012345))"},
        {"see #General now", R"(see [\#general](channel://100000000000000001) now)"},
        {"#dev-team #dev-teams a#general", R"([\#dev\-team](channel://2) #dev-teams a#general)"},
        {"#*loud*", R"([\#\*loud\*](channel://4))"},
        // Time tags.
        {"<t:1700000000>", "[" + stamp + "](time://1700000000?style=f)"},
        {"<t:9:05:R>", "[" + daily + "](time://clock?val=9:05&style=daily)"},
        {"<t:DAILY:9:05:x>", "[" + daily + "](time://clock?val=9:05&style=daily)"},
        {"<time:9:05:r>", "[" + daily + "](time://clock?val=9:05&style=daily)"},
        {"<t:10:00>", "[" + at + "](time://clock?val=10:00&style=t)"},
        {"<t:99999999999999999> <t:99999999999999999999>", "<t:99999999999999999> <t:99999999999999999999>"},
        // Forum posts and messages; a markdown link's target stays as written.
        {"https://korvel.example/channels/1/posts/2?x=1&reply=3", R"([Forum post \#2](post://1/2?reply=3))"},
        {"https://app.further.example/channels/1/posts/2", R"([Forum post \#2](post://1/2))"},
        {"post://1/2?reply=0", R"([Forum post \#2](post://1/2))"},
        {"[x](https://korvel.example/channels/1/posts/2)", "[x](https://korvel.example/channels/1/posts/2)"},
        {"https://www.alt.example/channels/1/messages/9", "[\U0001F4AC Message \\#9](msg://1/9)"},
        {"msg://channels/1/messages/9 msg://1/8", "[\U0001F4AC Message \\#9](msg://1/9) [\U0001F4AC Message \\#8](msg://1/8)"},
        {"channel/1/messages/9", "channel/1/messages/9"},
        // Events.
        {"<event:5> <event:6>", "[\U0001F4C5 Math Night](event://5) [\U0001F4C5 Event](event://6)"},
        {"!math night soon", "[\U0001F4C5 Math Night](event://5) soon"},
        // Mentions: known names longest first, then the generic form.
        {"@Ann Lee hi", R"([\@Ann Lee](mention://Ann%20Lee) hi)"},
        {"@ann, @someone! @everyone", R"([\@ann](mention://ann), [\@someone](mention://someone)! [\@everyone](mention://everyone))"},
        {"(@ann mail@ann", "(@ann mail@ann"},
        {"@ro(b)", R"([\@ro\(b\)](mention://ro%28b%29))"},
        // A name that looks like a link renders literally and targets only the mention.
        {"@[x](https://evil.example)",
         R"([\@\[x\]\(https\:\/\/evil\.example\)](mention://%5Bx%5D%28https%3A%2F%2Fevil.example%29))"},
        // Code stays as written.
        {"`@ann <#7>` and @ann", R"(`@ann <#7>` and [\@ann](mention://ann))"},
        {"```\n<#7> @ann\n```\n@ann", "```\n<#7> @ann\n```\n[\\@ann](mention://ann)"},
        {"    @ann indented\n\n@ann", "    @ann indented\n\n[\\@ann](mention://ann)"},
    };
    for (const auto &c : cases) {
        ++context.messageId;
        EXPECT_EQ(format(c.content), c.expected) << c.content.toStdString();
    }
}

TEST_F(MessageFormatterTest, LabelsKeepEmojiTokensWholeAndLineBreaksOut)
{
    EXPECT_EQ(MessageFormatter::escapeLabel(QStringLiteral("a_b <:wave:5> :fire:\nx")), QStringLiteral("a\\_b <:wave:5> :fire: x"));
    EXPECT_EQ(MessageFormatter::escapeLabel(QStringLiteral("<:wave:0>")), QStringLiteral(R"(\<:wave:0\>)"));
}

TEST_F(MessageFormatterTest, CachesPerMessageAndSkipsContentWithoutTriggers)
{
    EXPECT_EQ(format(QStringLiteral("plain words")), QStringLiteral("plain words"));
    EXPECT_EQ(MentionFormatCache::formatted().size(), 0);
    format(QStringLiteral("hi @ann"));
    context.messageId = 2;
    format(QStringLiteral("hi @ann"));
    EXPECT_EQ(MentionFormatCache::formatted().size(), 2);
}

TEST_F(MessageFormatterTest, CandidateKeyFollowsContentsAndIsMemoizedPerFrame)
{
    quint64 frame = 1;
    MentionFormatCache::setFrameStampSource([&frame] { return frame; });
    const quint64 key = MentionFormatCache::computeCandidateKey(context);
    const quint64 computed = MentionFormatCache::keyComputations();
    EXPECT_EQ(MentionFormatCache::computeCandidateKey(context), key);
    EXPECT_EQ(MentionFormatCache::keyComputations(), computed); // memo hit
    MessageFormatContext copy = context;
    copy.members = QList<Member>(context.members.cbegin(), context.members.cend()); // equal contents, new list
    EXPECT_EQ(MentionFormatCache::computeCandidateKey(copy), key);
    EXPECT_EQ(MentionFormatCache::keyComputations(), computed + 1);
    MentionFormatCache::clear();
    EXPECT_EQ(MentionFormatCache::computeCandidateKey(copy), key);
    EXPECT_EQ(MentionFormatCache::keyComputations(), computed + 2); // cleared: same frame, computed afresh
    frame = 2;
    copy.channels[1].name = QStringLiteral("dev-ops");
    EXPECT_NE(MentionFormatCache::computeCandidateKey(copy), key);
    copy.channels[1].name = QStringLiteral("dev-team");
    copy.groups = {{8, QStringLiteral("Tutors"), QStringLiteral("tutors"), true}};
    EXPECT_NE(MentionFormatCache::computeCandidateKey(copy), key);
}

TEST_F(MessageFormatterTest, RenamedChannelFormatsTheMessageAgain)
{
    EXPECT_EQ(format(QStringLiteral("<#2>")), QStringLiteral(R"([\#dev\-team](channel://2))"));
    context.channels[1].name = QStringLiteral("ops");
    EXPECT_EQ(format(QStringLiteral("<#2>")), QStringLiteral(R"([\#ops](channel://2))"));
}

TEST_F(MessageFormatterTest, AuthorNamesDoNotLeakIntoAnotherAuthorsMessage)
{
    User zed;
    zed.id = 90;
    zed.username = QStringLiteral("Zed Q");
    context.authorUser = zed;
    EXPECT_EQ(format(QStringLiteral("@Zed Q")), QStringLiteral(R"([\@Zed Q](mention://Zed%20Q))"));
    User yan;
    yan.id = 91;
    yan.username = QStringLiteral("Yan P");
    context.authorUser = yan;
    context.messageId = 2;
    EXPECT_EQ(format(QStringLiteral("@Yan P")), QStringLiteral(R"([\@Yan P](mention://Yan%20P))"));
}

TEST_F(MessageFormatterTest, FormattedCacheEvictsTheOldestWrittenEntry)
{
    for (qint64 id = 1; id <= MentionFormatCache::kFormattedBound + 1; ++id) {
        context.messageId = id;
        format(QStringLiteral("@ann"));
    }
    EXPECT_EQ(MentionFormatCache::formatted().size(), MentionFormatCache::kFormattedBound);
    EXPECT_EQ(MentionFormatCache::formatted().keys().front().messageId, 2);

    BoundedLinkedMap<QString, int> map;
    map.putBounded(QStringLiteral("a"), 1, 2);
    map.putBounded(QStringLiteral("b"), 2, 2);
    map.putBounded(QStringLiteral("a"), 3, 2); // rewritten: now the newest
    map.putBounded(QStringLiteral("c"), 4, 2);
    EXPECT_EQ(map.find(QStringLiteral("b")), nullptr);
    ASSERT_NE(map.find(QStringLiteral("a")), nullptr);
    EXPECT_EQ(*map.find(QStringLiteral("a")), 3);
}

TEST_F(MessageFormatterTest, ContentStateSanitizesAndDecidesPlainText)
{
    const struct {
        QString raw;
        bool plain;
    } cases[] = {
        {"just words here", true},
        {"two\nlines", false},
        {"a *b*", false},
        {"see korvel.example/invite/abc", false},
        {"ok \u2764", false},
        {"\U0001F600", false},
        {"price 5$", true}, // formatting has a trigger but changes nothing
    };
    for (const auto &c : cases)
        EXPECT_EQ(MessageFormatter::contentState(c.raw, context).plain, c.plain) << c.raw.toStdString();
    QString lone = QStringLiteral("a");
    lone.append(QChar(0xD800));
    const auto state = MessageFormatter::contentState(lone, context);
    EXPECT_EQ(state.sanitized, QStringLiteral("a\uFFFD"));
}

TEST_F(MessageFormatterTest, ComposerWritersProduceWhatTheReadersRead)
{
    EXPECT_EQ(MarkupWriters::nameMention(QStringLiteral("Ann Lee")), QStringLiteral("@Ann Lee "));
    EXPECT_EQ(MarkupWriters::channelTag(7), QStringLiteral("<#7>"));
    EXPECT_EQ(MarkupWriters::messageLink(1, 9), QStringLiteral("https://korvel.example/channels/1/messages/9 "));
    EXPECT_EQ(MarkupWriters::timeOfDayTag(9, 5, false), QStringLiteral("<t:09:05>"));
    EXPECT_EQ(MarkupWriters::timeOfDayTag(23, 59, true), QStringLiteral("<t:23:59:R>"));
    EXPECT_EQ(MarkupWriters::timeOfDayTag(24, 0, false), QString());
    // A title with brackets and line breaks stays one link with one target.
    EXPECT_EQ(MarkupWriters::eventReferenceLink(QStringLiteral("Q&A [live]\r\nx\\"), 5), QStringLiteral(R"([!Q&A \[live\] x\\](event://5) )"));
    const QString formatted = format(MarkupWriters::messageLink(1, 9) + MarkupWriters::channelTag(7));
    EXPECT_EQ(formatted, QStringLiteral("[\U0001F4AC Message \\#9](msg://1/9) [\\#channel](channel://7)"));
}
