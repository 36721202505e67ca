// Feeds arbitrary text through the link grammar. Whatever it finds must be well-formed (ids
// above 0, safe codes), the answer must not depend on a second look, and a web address that a
// browser would open on a foreign host must never read as a voice invite of our own.
#include "fuzz_checks.h"
#include "services/deep_link_service.h"
#include "services/link_uri.h"
#include "utils/app_settings.h"

#include <algorithm>

namespace {

bool codeOk(const QString &code)
{
    return DeepLinkService::isSafeCode(code);
}

bool serviceHost(const QString &host)
{
    QStringList hosts = AppSettings::serviceHosts();
    hosts.append(AppSettings::publicWebOrigin().host().toLower());
    return hosts.contains(host) || (host.startsWith(u"www.") && hosts.contains(host.mid(4)));
}

void checkWellFormed(const ParsedLink &link)
{
    using K = ParsedLink::Kind;
    switch (link.kind) {
    case K::academyInvite:
    case K::userInvite:
    case K::gift:
        fuzzRequire(codeOk(link.code));
        break;
    case K::academy:
    case K::channel:
    case K::event:
        fuzzRequire(link.id > 0);
        break;
    case K::group:
        fuzzRequire(link.group.groupId > 0 || codeOk(link.group.inviteCode));
        fuzzRequire(link.group.inviteCode.isEmpty() || codeOk(link.group.inviteCode));
        break;
    case K::message:
        fuzzRequire(link.message.channelId > 0 && link.message.messageId > 0);
        break;
    case K::forumPost:
        fuzzRequire(link.forumPost.channelId > 0 && link.forumPost.postId > 0);
        fuzzRequire(!link.forumPost.replyId || *link.forumPost.replyId > 0);
        break;
    case K::voiceInvite:
        fuzzRequire(link.voiceInvite.academyId > 0 && link.voiceInvite.channelId > 0);
        break;
    case K::teaching:
    case K::none:
    case K::signInCallback:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const ParsedLink link = DeepLinkService::classify(text);
    checkWellFormed(link);
    fuzzRequire(DeepLinkService::classify(text) == link);

    // Read as the voice invite reads it: trimmed and without quotes.
    const std::optional<LinkUri> uri = DeepLinkService::readUri(text);
    const QString trimmed = uri ? uri->text : QString();
    const bool oneWebAddress = uri && (uri->scheme == u"http" || uri->scheme == u"https")
                               && !text.contains(QLatin1StringView("<vc_invite:"))
                               && std::none_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isSpace(); });
    if (oneWebAddress && !serviceHost(uri->host))
        fuzzRequire(!VoiceChannelInvite::tryParse(text));
    return 0;
}
