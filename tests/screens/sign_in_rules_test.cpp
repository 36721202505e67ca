#include "config/screen_size.h"
#include "screens/sign_in_rules.h"
#include "services/url_launcher.h"
#include "utils/app_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(SignInRulesTest, LayoutFollowsTheWindow)
{
    struct LayoutCaseSignIn {
        double width, height;
        SignInRules::Layout layout;
        bool footer;
    };
    const QList<LayoutCaseSignIn> cases = {
        {1000, 530, SignInRules::Card, false},
        {1000, 540, SignInRules::Card, true},
        {1280, 800, SignInRules::Card, true},
        {600, 500, SignInRules::TwoColumns, false},
        {540, 500, SignInRules::Column, false},
        {390, 844, SignInRules::Column, true},
        {900, 440, SignInRules::TwoColumns, false}, // mobile class: low and below 960 wide
        {700, 520, SignInRules::Card, false},
    };
    for (const LayoutCaseSignIn &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.width).arg(c.height).toStdString());
        EXPECT_EQ(SignInRules::layoutFor(ScreenSize::isMobile(c.width, c.height), c.width, c.height), c.layout);
        EXPECT_EQ(SignInRules::showsPoweredByFooter(c.height), c.footer);
    }
    EXPECT_EQ(SignInRules::sideMargin(340), 20);
    EXPECT_EQ(SignInRules::sideMargin(360), 24);
    EXPECT_EQ(SignInRules::dividerLabelWidth(100), 120);
    EXPECT_EQ(SignInRules::dividerLabelWidth(300), 252);
    EXPECT_EQ(SignInRules::dividerLabelWidth(404), 280);
}

TEST(SignInRulesTest, MarksScaleWithTheTextWithinTheirRange)
{
    EXPECT_DOUBLE_EQ(SignInRules::poweredByMarkSize(1.0), 14.5);
    EXPECT_DOUBLE_EQ(SignInRules::poweredByMarkSize(1.2), 17.4);
    EXPECT_DOUBLE_EQ(SignInRules::poweredByMarkSize(2.0), 19);
    EXPECT_DOUBLE_EQ(SignInRules::poweredByMarkSize(0.85), 14.5);
    EXPECT_DOUBLE_EQ(SignInRules::splashFooterMarkSize(1.25), 18.75);
    EXPECT_DOUBLE_EQ(SignInRules::splashFooterMarkSize(2.0), 20);
    EXPECT_TRUE(SignInRules::splashIsCompact(400));
    EXPECT_FALSE(SignInRules::splashIsCompact(450));
    EXPECT_TRUE(SignInRules::splashShowsFooter(400));
    EXPECT_FALSE(SignInRules::splashShowsFooter(359));
}

TEST(SignInRulesTest, WordOrderAndNotices)
{
    EXPECT_TRUE(SignInRules::isPoweredByTrailing(QStringLiteral("uz")));
    EXPECT_TRUE(SignInRules::isPoweredByTrailing(QStringLiteral("uz_UZ")));
    EXPECT_FALSE(SignInRules::isPoweredByTrailing(QStringLiteral("en")));
    EXPECT_FALSE(SignInRules::isPoweredByTrailing(QStringLiteral("ru")));

    struct NoticeCaseSignIn {
        bool unreachable, serverDown;
        QString error, identity;
    };
    const QList<NoticeCaseSignIn> cases = {
        {false, false, {}, QStringLiteral("status_none")},
        {false, false, QStringLiteral("Sign-in canceled"), QStringLiteral("error_Sign-in canceled")},
        {true, false, QStringLiteral("Sign-in canceled"), QStringLiteral("offline_false")},
        {true, true, {}, QStringLiteral("offline_true")},
    };
    for (const NoticeCaseSignIn &c : cases)
        EXPECT_EQ(SignInRules::noticeIdentity(c.unreachable, c.serverDown, c.error), c.identity);
    EXPECT_EQ(SignInRules::waitingProvider(QStringLiteral("google")), QStringLiteral("google"));
    EXPECT_EQ(SignInRules::waitingProvider(QStringLiteral("demra")), QStringLiteral("demra"));
    EXPECT_EQ(SignInRules::waitingProvider(QString()), QStringLiteral("demra"));
}

// Only an http or https origin with a host yields a link, and only its scheme, host and port.
TEST(SignInRulesTest, LegalLinksComeOnlyFromAWebOrigin)
{
    struct LegalCaseSignIn {
        const char *origin;
        SignInRules::LegalLink link;
        const char *expected;
    };
    const QList<LegalCaseSignIn> cases = {
        {"https://korvel.example", SignInRules::Terms, "https://korvel.example/terms"},
        {"https://korvel.example/", SignInRules::Privacy, "https://korvel.example/privacy"},
        {"http://127.0.0.1:8080", SignInRules::Terms, "http://127.0.0.1:8080/terms"},
        {"https://korvel.example/app?x=1#y", SignInRules::Terms, "https://korvel.example/terms"},
        {"javascript:alert(1)", SignInRules::Terms, ""},
        {"file:///etc/passwd", SignInRules::Terms, ""},
        {"ftp://korvel.example", SignInRules::Terms, ""},
        {"https://user:pw@korvel.example", SignInRules::Terms, ""},
        {"", SignInRules::Privacy, ""},
    };
    for (const LegalCaseSignIn &c : cases) {
        SCOPED_TRACE(c.origin);
        EXPECT_EQ(SignInRules::legalUrl(c.link, QUrl(QString::fromUtf8(c.origin))), QUrl(QString::fromUtf8(c.expected)));
    }
}

class RecordingLauncherSignIn final : public UrlLauncher {
public:
    bool canLaunch(const QUrl &) const override { return true; }
    bool launch(const QUrl &url) override
    {
        launched.append(url);
        return answer;
    }
    QList<QUrl> launched;
    bool answer = true;
};

TEST(SignInRulesTest, OpensLegalPagesThroughTheLauncher)
{
    RecordingLauncherSignIn launcher;
    UrlLauncher::setOverride(&launcher);
    const QUrl before = AppSettings::publicWebOrigin();
    ASSERT_TRUE(AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("https://korvel.example"))));
    EXPECT_TRUE(SignInRules::openLegalLink(SignInRules::Privacy));
    launcher.answer = false;
    EXPECT_FALSE(SignInRules::openLegalLink(SignInRules::Terms));
    EXPECT_EQ(launcher.launched, (QList<QUrl>{QUrl(QStringLiteral("https://korvel.example/privacy")),
                                              QUrl(QStringLiteral("https://korvel.example/terms"))}));
    AppSettings::setPublicWebOrigin(before);
    UrlLauncher::setOverride(nullptr);
}

} // namespace
