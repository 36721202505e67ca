#include "utils/app_settings.h"
#include "utils/markup/field_highlight_pattern.h"

#include <gtest/gtest.h>

namespace {

QStringList fieldRuns(const QRegularExpression &re, const QString &text)
{
    QStringList runs;
    for (auto it = re.globalMatch(text); it.hasNext();)
        runs << it.next().captured();
    return runs;
}

class FieldHighlightPatternTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("https://korvel.example")));
        AppSettings::setLinkHosts({QStringLiteral("alt.example")}, {QStringLiteral("signin.example")}, {QStringLiteral("further.example")});
        Channel channel;
        channel.id = 7;
        channel.academyId = 3;
        channel.name = QStringLiteral("study hall");
        Member member;
        member.nickname = QStringLiteral("Ann Lee");
        User user;
        user.username = QStringLiteral("ann");
        user.displayName = QStringLiteral("  ");
        member.user = user;
        Role role;
        role.name = QStringLiteral("mentors+");
        names = FieldHighlightNames::from({channel}, {member}, {role}, {{5, QStringLiteral("Math Night")}},
                                          {{1, QStringLiteral("Night Owls"), QStringLiteral("owls"), true}});
    }
    FieldHighlightNames names;
};

TEST_F(FieldHighlightPatternTest, NamesAreTrimmedAndBlankOnesDropped)
{
    EXPECT_EQ(names.mentions, (QStringList{"everyone", "here", "mentors+", "Night Owls", "owls", "Ann Lee", "ann"}));
    EXPECT_EQ(names.channels, QStringList{"study hall"});
    // Groups count only when the field knows channels, members or roles.
    EXPECT_EQ(FieldHighlightNames::from({}, {}, {}, {}, {{1, QStringLiteral("g"), QStringLiteral("s"), true}}).mentions,
              (QStringList{"everyone", "here"}));
}

TEST_F(FieldHighlightPatternTest, HighlightsTokensAtTheirPlaces)
{
    const QRegularExpression re = FieldHighlightPattern::compile(names);
    struct FieldRunCase {
        const char *text;
        QStringList runs;
    };
    const FieldRunCase cases[] = {
        {"@Ann Lee hi", {"@Ann Lee"}},          // a known two-word name wins over the word
        {"x@Ann Lee", {}},                       // after a letter: nothing
        {"(@everyone", {"@everyone"}},           // after "(" too
        {"@nobody.x-y", {"@nobody.x-y"}},        // any word, known or not
        {"@mentors+ now", {"@mentors+"}},        // names are escaped
        {"#study hall #новости", {"#study hall", "#новости"}},
        {"<#7> <t:1700000000:R> <t:daily:9:30> <time:09:30:00:raw>", {"<#7>", "<t:1700000000:R>", "<t:daily:9:30>", "<time:09:30:00:raw>"}},
        {"!Math Night !quiz <event:5>", {"!Math Night", "!quiz", "<event:5>"}},
        {"https://www.korvel.example/channels/1/messages/2 msg://3/4", {"https://www.korvel.example/channels/1/messages/2", "msg://3/4"}},
        {"https://evil.example/channels/1/messages/2", {}},
        {"<t:9:30 <time:9>", {}},
    };
    for (const FieldRunCase &c : cases)
        EXPECT_EQ(fieldRuns(re, QString::fromUtf8(c.text)), c.runs) << c.text;
}

TEST_F(FieldHighlightPatternTest, EventWordsNeedKnownEventsAndTheFallbackCoversTheBasics)
{
    names.events.clear();
    EXPECT_EQ(fieldRuns(FieldHighlightPattern::compile(names), QStringLiteral("!quiz <event:5>")), QStringList{"<event:5>"});
    EXPECT_EQ(fieldRuns(FieldHighlightPattern::fallback(), QStringLiteral("@a #b <#1> <t:x> !c x@d")),
              (QStringList{"@a", "#b", "<#1>", "<t:x>"}));
    EXPECT_FALSE(FieldHighlightPattern::hasMentionLikeContent(u"plain text: <b>"));
    EXPECT_TRUE(FieldHighlightPattern::hasMentionLikeContent(u"see /channels/1"));
    EXPECT_TRUE(FieldHighlightPattern::hasEmojiLikeContent(u"a:b"));
    EXPECT_FALSE(FieldHighlightPattern::hasEmojiLikeContent(u"plain"));
}

} // namespace
