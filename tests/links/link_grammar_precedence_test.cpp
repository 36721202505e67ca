// The classifier reads each kind only once the kinds before it are absent; this checks it
// against the plain precedence chain of the public parsers, each with all its own checks.
#include "services/deep_link_service.h"
#include "utils/app_settings.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Kind = ParsedLink::Kind;

ParsedLink precedenceChain(const QString &text)
{
    ParsedLink out;
    auto set = [&out](Kind kind) {
        out.kind = kind;
        return out;
    };
    if (const auto uri = DeepLinkService::readUri(text)) {
        const LinkUri &u = *uri;
        if (DeepLinkService::isAuthCallbackUri(u))
            return set(Kind::signInCallback);
        if (const auto v = DeepLinkService::parseForumPostLinkFromString(u.text)) { out.forumPost = *v; return set(Kind::forumPost); }
        if (const auto v = DeepLinkService::parseMessageLinkFromString(u.text)) { out.message = *v; return set(Kind::message); }
        if (const auto v = VoiceChannelInvite::tryParse(u.text)) { out.voiceInvite = *v; return set(Kind::voiceInvite); }
        if (const auto v = DeepLinkService::parseTeachingLinkFromString(u.text)) { out.teaching = *v; return set(Kind::teaching); }
        if (const auto v = DeepLinkService::parseGroupLink(u)) { out.group = *v; return set(Kind::group); }
        if (const auto v = DeepLinkService::parseGiftCode(u); v && !v->isEmpty()) { out.code = *v; return set(Kind::gift); }
        if (const auto v = DeepLinkService::parseEventId(u)) { out.id = *v; return set(Kind::event); }
        if (DeepLinkService::isSafeCode(DeepLinkService::cleanNonEmpty(u.value({"invite_code", "invite"})))) {
            if (const auto v = DeepLinkService::parseInviteCode(u); v && !v->isEmpty()) { out.code = *v; return set(Kind::academyInvite); }
        }
        if (const auto v = DeepLinkService::parseAcademyId(u)) { out.id = *v; return set(Kind::academy); }
        if (const auto v = DeepLinkService::parseChannelIdFromString(u.text)) { out.id = *v; return set(Kind::channel); }
        if (const auto v = DeepLinkService::parseUserInviteCode(u)) { out.code = *v; return set(Kind::userInvite); }
        if (const auto v = DeepLinkService::parseInviteCode(u)) { out.code = *v; return set(Kind::academyInvite); }
        return out;
    }
    if (const auto v = DeepLinkService::parseForumPostLinkFromString(text)) { out.forumPost = *v; return set(Kind::forumPost); }
    if (const auto v = DeepLinkService::parseMessageLinkFromString(text)) { out.message = *v; return set(Kind::message); }
    if (const auto v = VoiceChannelInvite::tryParse(text)) { out.voiceInvite = *v; return set(Kind::voiceInvite); }
    if (const auto v = DeepLinkService::parseTeachingLinkFromString(text)) { out.teaching = *v; return set(Kind::teaching); }
    if (const auto v = DeepLinkService::parseGroupLinkFromString(text)) { out.group = *v; return set(Kind::group); }
    if (const auto v = DeepLinkService::parseGiftCodeFromString(text)) { out.code = *v; return set(Kind::gift); }
    if (const auto v = DeepLinkService::parseEventIdFromString(text)) { out.id = *v; return set(Kind::event); }
    if (const auto v = DeepLinkService::parseAcademyIdFromString(text)) { out.id = *v; return set(Kind::academy); }
    if (const auto v = DeepLinkService::parseChannelIdFromString(text)) { out.id = *v; return set(Kind::channel); }
    if (const auto v = DeepLinkService::parseUserInviteCodeFromString(text)) { out.code = *v; return set(Kind::userInvite); }
    if (const auto v = DeepLinkService::parseInviteCodeFromString(text)) { out.code = *v; return set(Kind::academyInvite); }
    return out;
}

TEST(LinkGrammarPrecedence, TheClassifierAgreesWithThePrecedenceChain)
{
    AppSettings::Scope settings;
    AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("https://korvel.uz")));
    AppSettings::setServiceHosts({QStringLiteral("korvel.uz")});
    AppSettings::setLinkHosts({QStringLiteral("korvel.app")}, {QStringLiteral("demra.uz")}, {QStringLiteral("korvel.ru")});

    QStringList texts{
        "korvel://invite/Ab_9-x", "korvel://invite/group/xyz", "korvel://Ab12", "korvel://wallet", "KORVEL://gift/abc",
        "korvel://join/Pal_1", "korvel://events/5", "korvel://academy/4", "korvel://auth?code=x",
        "https://korvel.uz/oauth/callback?code=abc&state=s", "https://korvel.uz/x?code=abc&state=s",
        "https://korvel.uz/invite?code=abc&state=s", "https://korvel.uz/x?invite_code=q1", "https://korvel.uz/join/ab?invite=cd",
        "https://x.example/gift/abcd?invite=q", "https://x.example/academy/3?invite=zz", "https://x.example/channels/4?invite=zz",
        "'invite/abc'", "see invite/abc", "xinvite/abc", "invite/a<b", "channels/12/messages/34", "channels/12/34",
        "msg://12/34", "channels/12/posts/34?reply=5", "post://12/34?x=1&reply=0", "channels/12", "hi <#12> there",
        "academy/7/teaching?tab=roster&group_id=3", "academy/7/feedback?event_id=9", "academy/7/channels/8",
        "teaching?tab=review", "homework", "events/5/feedback?session=2", "<event:5>", "groups/3?ref=x&invite=ABC",
        "<group:8>", "group-invite/XYZ", "korvel.app/invite/abc", "demra.uz/channels/5", "app.korvel.ru/academy/4",
        "https://evil.example\\@korvel.uz/academy/12/channels/34", "<vc_invite:1:2:stage:speaker:abc>",
        "https://korvel.uz/academy/1/channels/2?invite=x", "korvel://channels/5?invite=q", "korvel://groups/3?invite=A",
        "https://korvel.uz/events?id=9", "https://korvel.uz/page?event_id=4&academy_id=2", "korvel://academies/3/gradebook",
        "check korvel://gift/xyz and invite/abc", "<#0>", "events/0", "https://korvel.uz/user-invite/Q", "join/abc",
    };
    // And every seed of the link fuzz target.
    const QDir corpus(QStringLiteral(KORVEL_SOURCE_DIR "/fuzz/corpus/link_grammar"));
    for (const QString &name : corpus.entryList(QDir::Files)) {
        QFile file(corpus.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            texts.append(QString::fromUtf8(file.readAll()));
    }
    for (const QString &text : texts)
        EXPECT_TRUE(DeepLinkService::classify(text) == precedenceChain(text)) << text.toStdString();
}

} // namespace
