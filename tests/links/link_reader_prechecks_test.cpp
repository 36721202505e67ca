// The readers skip their patterns when a text lacks what every form holds; these are the forms
// closest to those checks, which must still be read.
#include "services/deep_link_service.h"
#include "utils/app_settings.h"

#include <gtest/gtest.h>

namespace {

using Kind = ParsedLink::Kind;

TEST(LinkReaderPrechecks, FormsAtTheEdgeOfTheLiteralChecksAreStillRead)
{
    AppSettings::Scope settings;
    AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("https://korvel.uz")));
    AppSettings::setServiceHosts({QStringLiteral("korvel.uz")});

    struct PrecheckCase {
        QString text;
        Kind kind;
        qint64 first;  // channel or academy
        qint64 second; // message or channel
    } cases[] = {
        // The message pattern ignores case; a caseless "s" also matches the long s.
        {QStringLiteral("CHANNELS/12/MESSAGES/34"), Kind::message, 12, 34},
        {QStringLiteral("see channel\u017F/12/34"), Kind::message, 12, 34},
        {QStringLiteral("Msg://12/34"), Kind::message, 12, 34},
        // Voice invites: the tag anywhere, the word "channel" in any case, or a scheme without it.
        {QStringLiteral("come <vc_invite:5:6:stage> now"), Kind::voiceInvite, 5, 6},
        {QStringLiteral("Academy/5/CHANNEL/6"), Kind::voiceInvite, 5, 6},
        {QStringLiteral("korvel://academy/5/6"), Kind::voiceInvite, 5, 6},
        {QStringLiteral("\"https://www.korvel.uz/academies/5/channels/6?type=queue\""), Kind::voiceInvite, 5, 6},
    };
    for (const PrecheckCase &c : cases) {
        const ParsedLink link = DeepLinkService::classify(c.text);
        EXPECT_EQ(link.kind, c.kind) << c.text.toStdString();
        if (c.kind == Kind::message)
            EXPECT_EQ(link.message, (MessageLink{c.first, c.second})) << c.text.toStdString();
        else
            EXPECT_EQ(std::pair(link.voiceInvite.academyId, link.voiceInvite.channelId), std::pair(c.first, c.second))
                << c.text.toStdString();
    }
}

} // namespace
