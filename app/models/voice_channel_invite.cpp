#include "models/voice_channel_invite.h"

#include "utils/app_settings.h"
#include "utils/strict_id.h"
#include "utils/web_address.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <QUrl>
#include <QVarLengthArray>

namespace {

bool isSet(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Form decoding: "+" is a space, percent escapes are UTF-8; none for a broken escape or bytes
// that are not UTF-8.
bool needsFormDecoding(QStringView text)
{
    return text.contains(u'+') || text.contains(u'%');
}

std::optional<QString> formDecode(QStringView text)
{
    if (!needsFormDecoding(text))
        return text.toString();
    const QByteArray raw = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '+') {
            bytes.append(' ');
        } else if (c == '%') {
            if (i + 2 >= raw.size())
                return std::nullopt;
            const int hi = hexValue(raw[i + 1]), lo = hexValue(raw[i + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            bytes.append(char(hi * 16 + lo));
            i += 2;
        } else {
            bytes.append(c);
        }
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString out = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return out;
}

struct InviteQuery {
    std::optional<QString> type;
    std::optional<QString> role;
    std::optional<QString> invite;
};

// "type", "role" and "invite" of a query; a later repeat of a key wins. All absent when any
// part cannot be decoded.
InviteQuery readQuery(QStringView query)
{
    InviteQuery out;
    for (qsizetype from = 0; from < query.size();) {
        qsizetype amp = query.indexOf(u'&', from);
        if (amp < 0)
            amp = query.size();
        const QStringView part = query.sliced(from, amp - from);
        from = amp + 1;
        if (part.isEmpty())
            continue;
        const qsizetype eq = part.indexOf(u'=');
        const QStringView rawKey = eq < 0 ? part : part.left(eq);
        const QStringView rawValue = eq < 0 ? QStringView() : part.mid(eq + 1);
        // A key without escapes is read as written, and only the wanted keys' values are copied.
        std::optional<QString> decodedKey;
        QStringView key = rawKey;
        if (needsFormDecoding(rawKey)) {
            decodedKey = formDecode(rawKey);
            if (!decodedKey)
                return {};
            key = *decodedKey;
        }
        std::optional<QString> *slot = key == QLatin1StringView("type") ? &out.type
                                       : key == QLatin1StringView("role") ? &out.role
                                       : key == QLatin1StringView("invite") ? &out.invite
                                                                            : nullptr;
        if (!slot) {
            if (eq >= 0 && needsFormDecoding(rawValue) && !formDecode(rawValue))
                return {};
            continue;
        }
        std::optional<QString> value = eq < 0 ? std::optional<QString>(QString()) : formDecode(rawValue);
        if (!value)
            return {};
        *slot = std::move(value);
    }
    return out;
}

VoiceChannelInvite makeInvite(qint64 academyId, qint64 channelId, const InviteQuery &query)
{
    VoiceChannelInvite invite;
    invite.academyId = academyId;
    invite.channelId = channelId;
    invite.type = query.type;
    invite.role = query.role;
    invite.invite = query.invite;
    return invite;
}

// The hosts whose links are this service's own: the public web origin and the service hosts,
// each also with a leading "www.". A port does not matter. Read from the settings again only
// when they change.
struct ServiceHostList {
    quint64 generation = 0;
    QStringList hosts;
};

const QStringList &serviceHostList()
{
    thread_local ServiceHostList cached;
    // The generation is read before the values: a change in between only costs a second read.
    const quint64 generation = AppSettings::generation();
    if (cached.generation != generation) {
        cached.hosts = AppSettings::serviceHosts();
        cached.hosts.append(AppSettings::publicWebOrigin().host().toLower());
        cached.generation = generation;
    }
    return cached.hosts;
}

bool isAsciiLower(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z'))
            return false;
    }
    return true;
}

bool isServiceHost(QStringView host)
{
    // Lower-case ASCII, as most hosts are, is its own lower-case form: no copy for it.
    QString lowered;
    if (!isAsciiLower(host)) {
        lowered = host.toString().toLower();
        host = lowered;
    }
    const qsizetype colon = host.lastIndexOf(u':');
    if (colon >= 0 && colon + 1 < host.size() && StrictId::positive(host.mid(colon + 1)))
        host.truncate(colon);
    if (host.isEmpty())
        return false;
    const QStringList &hosts = serviceHostList();
    if (hosts.contains(host))
        return true;
    return host.startsWith(u"www.") && hosts.contains(QStringView(host).mid(4));
}

std::optional<VoiceChannelInvite> readTag(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral(
        R"(<vc_invite:(\d+):(\d+)(?::([a-zA-Z0-9_\-]+))?(?::([a-zA-Z0-9_\-]+))?(?::([a-zA-Z0-9_\-]+))?>)"));
    const QRegularExpressionMatch m = tag.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const auto academyId = StrictId::positive(m.capturedView(1));
    const auto channelId = StrictId::positive(m.capturedView(2));
    if (!academyId || !channelId)
        return std::nullopt;
    VoiceChannelInvite invite;
    invite.academyId = *academyId;
    invite.channelId = *channelId;
    auto group = [&m](int n) {
        return m.hasCaptured(n) ? std::optional<QString>(m.captured(n)) : std::nullopt;
    };
    invite.type = group(3);
    invite.role = group(4);
    if (invite.role == QLatin1StringView("member"))
        invite.role.reset();
    invite.invite = group(5);
    return invite;
}

// Views into the decoded path: no string per segment.
using PathSegments = QVarLengthArray<QStringView, 8>;

qsizetype indexOfSegment(const PathSegments &segments, QLatin1StringView preferred, QLatin1StringView fallback)
{
    const auto find = [&segments](QLatin1StringView word) -> qsizetype {
        for (qsizetype i = 0; i < segments.size(); ++i) {
            if (segments[i] == word)
                return i;
        }
        return -1;
    };
    const qsizetype i = find(preferred);
    return i >= 0 ? i : find(fallback);
}

// A link's parts as QUrl gives them: the kind of scheme, the host, the decoded path and the
// encoded query. Views into the link's text where it is read by hand, else into the copies
// QUrl made, which `owned` keeps.
struct VoiceLinkParts {
    bool app = false; // korvel
    bool web = false; // http or https
    QStringView host;
    bool hostLower = false; // host is in lower case already
    QStringView path;
    std::optional<QStringView> query;
    struct {
        QString host, path, query;
    } owned;
};

bool isPlainHostLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > 63 || !label.front().isLetter() || label.back() == u'-')
        return false;
    char16_t previous = 0;
    for (QChar c : label) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'))
            return false;
        if (u == u'-' && previous == u'-') // no "--"
            return false;
        previous = u;
    }
    return true;
}

// The parts of a link QUrl would take as written: http, https or korvel, a host of plain name
// labels (no port, user info, address or international name), and a path and query of
// characters that need no decoding. Such links are most links, and reading them by hand saves a
// full parse; anything else goes through QUrl.
bool plainVoiceLinkParts(const QString &text, VoiceLinkParts &parts)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 4 || colon > 6 || !QStringView(text).mid(colon).startsWith(QLatin1StringView("://")))
        return false;
    const QStringView scheme = QStringView(text).left(colon);
    const bool app = scheme.compare(QLatin1StringView("korvel"), Qt::CaseInsensitive) == 0;
    const bool web = scheme.compare(QLatin1StringView("http"), Qt::CaseInsensitive) == 0
                     || scheme.compare(QLatin1StringView("https"), Qt::CaseInsensitive) == 0;
    if (!app && !web)
        return false;
    const QStringView rest = QStringView(text).mid(colon + 3);
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != u'/' && rest[end] != u'?')
        ++end;
    const QStringView host = rest.left(end);
    if (host.isEmpty() || host.size() > 253)
        return false;
    for (qsizetype from = 0;;) {
        const qsizetype dot = host.indexOf(u'.', from);
        if (!isPlainHostLabel(host.sliced(from, (dot < 0 ? host.size() : dot) - from)))
            return false;
        if (dot < 0)
            break;
        from = dot + 1;
    }
    if (host.size() >= 4 && host.left(4).compare(QLatin1StringView("xn--"), Qt::CaseInsensitive) == 0)
        return false;
    for (qsizetype i = end; i < rest.size(); ++i) {
        const char16_t u = rest[i].unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'
                           || u == u'.' || u == u'_' || u == u'~' || u == u'/' || u == u'?' || u == u'&' || u == u'='
                           || u == u'+';
        if (!plain)
            return false;
    }
    parts.app = app;
    parts.web = web;
    // Plain labels are ASCII: their lower-case form is the ASCII one.
    parts.host = host;
    const QStringView tail = rest.mid(end);
    const qsizetype question = tail.indexOf(u'?');
    parts.path = question < 0 ? tail : tail.left(question);
    if (question >= 0)
        parts.query = tail.mid(question + 1);
    return true;
}

// False when QUrl finds the link invalid.
bool voiceLinkParts(const QString &text, VoiceLinkParts &parts)
{
    if (plainVoiceLinkParts(text, parts))
        return true;
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    parts.app = scheme == QLatin1StringView("korvel");
    parts.web = scheme == QLatin1StringView("https") || scheme == QLatin1StringView("http");
    parts.owned.host = url.host().toLower();
    parts.host = parts.owned.host;
    parts.hostLower = true;
    parts.owned.path = url.path(QUrl::FullyDecoded);
    parts.path = parts.owned.path;
    if (url.hasQuery()) {
        parts.owned.query = url.query(QUrl::FullyEncoded);
        parts.query = QStringView(parts.owned.query);
    }
    return true;
}

std::optional<VoiceChannelInvite> readUri(const QString &cleaned)
{
    const QString text = WebAddress::browserForm(cleaned);
    VoiceLinkParts parts;
    if (!voiceLinkParts(text, parts))
        return std::nullopt;
    const bool inApp = parts.app;
    const bool web = parts.web && isServiceHost(parts.host);
    if (!inApp && !web)
        return std::nullopt;

    const QStringView path = parts.path;
    PathSegments segments;
    for (qsizetype from = 0;;) {
        const qsizetype slash = path.indexOf(u'/', from);
        segments.append(path.sliced(from, (slash < 0 ? path.size() : slash) - from));
        if (slash < 0)
            break;
        from = slash + 1;
    }
    if (!segments.isEmpty() && segments.first().isEmpty())
        segments.remove(0);
    if (segments.size() == 1 && segments.first().isEmpty())
        segments.clear();
    const InviteQuery query = parts.query ? readQuery(*parts.query) : InviteQuery{};

    // korvel://academy/<academy>/channels/<channel>: the word stands in the host's place.
    // A host read by hand is ASCII: compared without case it is compared in lower case.
    const Qt::CaseSensitivity hostCase = parts.hostLower ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QStringView host = parts.host;
    if (inApp && (host.compare(QLatin1StringView("academy"), hostCase) == 0 || host.compare(QLatin1StringView("academies"), hostCase) == 0)
        && !segments.isEmpty()) {
        const auto academyId = StrictId::positive(segments.first());
        std::optional<qint64> channelId;
        const qsizetype k = indexOfSegment(segments, QLatin1StringView("channels"), QLatin1StringView("channel"));
        if (k >= 0 && k + 1 < segments.size())
            channelId = StrictId::positive(segments.at(k + 1));
        else if (segments.size() >= 2)
            channelId = StrictId::positive(segments.at(1));
        if (academyId && channelId)
            return makeInvite(*academyId, *channelId, query);
    }

    const qsizetype a = indexOfSegment(segments, QLatin1StringView("academy"), QLatin1StringView("academies"));
    const qsizetype c = indexOfSegment(segments, QLatin1StringView("channels"), QLatin1StringView("channel"));
    if (a < 0 || c < 0 || a + 1 >= segments.size() || c + 1 >= segments.size())
        return std::nullopt;
    const auto academyId = StrictId::positive(segments.at(a + 1));
    const auto channelId = StrictId::positive(segments.at(c + 1));
    if (!academyId || !channelId)
        return std::nullopt;
    return makeInvite(*academyId, *channelId, query);
}

// True when the text from the start of the match's word up to the match is only opening
// punctuation or emphasis, so the match is not the tail of some other address.
bool startsAWord(const QString &text, qsizetype start)
{
    static const QString openers = QStringLiteral("([{<*_~|");
    for (qsizetype i = start - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c.isSpace())
            return true;
        if (!openers.contains(c))
            return false;
    }
    return true;
}

std::optional<VoiceChannelInvite> readLinkText(const QString &cleaned)
{
    static const QRegularExpression link(
        QStringLiteral(R"((?:(https?|korvel)://)?(?:([a-z0-9][a-z0-9.\-]{0,252}(?::\d{1,5})?)/)?(?:academy|academies)/(\d+)/channels?/(\d+)(?:\?([^\s>]+))?)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression trailingPunctuation(QStringLiteral(R"([.,!?;:)\]]+$)"));

    QRegularExpressionMatchIterator it = link.globalMatch(cleaned);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (!startsAWord(cleaned, m.capturedStart(0)))
            continue;
        const QString scheme = m.captured(1).toLower();
        const bool hasHost = m.hasCaptured(2);
        if (scheme == QLatin1StringView("korvel")) {
            // any address inside the app's own scheme
        } else if (!scheme.isEmpty() && !hasHost) {
            continue; // http://academy/... names a host of its own
        } else if (hasHost && !isServiceHost(m.captured(2))) {
            continue;
        }
        const auto academyId = StrictId::positive(m.capturedView(3));
        const auto channelId = StrictId::positive(m.capturedView(4));
        if (!academyId || !channelId)
            continue;
        InviteQuery query;
        if (m.hasCaptured(5)) {
            QString q = m.captured(5);
            q.remove(trailingPunctuation);
            if (!q.isEmpty())
                query = readQuery(q);
        }
        return makeInvite(*academyId, *channelId, query);
    }
    return std::nullopt;
}

// The word in the text, ASCII letters without case when `anyCase`. A plain loop: the library's
// search converts a Latin-1 word first, which costs more than these short texts.
bool holdsWord(QStringView text, QLatin1StringView word, bool anyCase)
{
    const auto fold = [anyCase](char16_t c) { return anyCase && c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    const qsizetype n = word.size();
    for (qsizetype i = 0; i + n <= text.size(); ++i) {
        qsizetype k = 0;
        while (k < n && fold(text[i + k].unicode()) == char16_t(uchar(word[k].toLatin1())))
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

bool holdsTag(QStringView text)
{
    // Most texts hold no "<": the library finds that faster than the word loop.
    return text.contains(u'<') && holdsWord(text, QLatin1StringView("<vc_invite:"), false);
}

} // namespace

QString VoiceChannelInvite::toTag() const
{
    QString tag = QStringLiteral("<vc_invite:") + QString::number(academyId) + u':' + QString::number(channelId);
    const QString typeOrVoice = isSet(type) ? *type : QStringLiteral("voice");
    if (isSet(invite)) {
        tag += u':' + typeOrVoice + u':' + (isSet(role) ? *role : QStringLiteral("member")) + u':' + *invite;
    } else if (isSet(role)) {
        tag += u':' + typeOrVoice + u':' + *role;
    } else if (isSet(type)) {
        tag += u':' + *type;
    }
    return tag + u'>';
}

QString VoiceChannelInvite::toUrl() const
{
    QString url = AppSettings::publicWebOrigin().adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
    while (url.endsWith(u'/'))
        url.chop(1);
    url += QStringLiteral("/academy/") + QString::number(academyId) + QStringLiteral("/channels/") + QString::number(channelId);

    QStringList parts;
    auto add = [&parts](const char *key, const std::optional<QString> &value) {
        if (isSet(value)) {
            const QByteArray encoded = QUrl::toPercentEncoding(*value).replace("%20", "+");
            parts.append(QLatin1StringView(key) + u'=' + QString::fromLatin1(encoded));
        }
    };
    add("type", type);
    add("role", role);
    add("invite", invite);
    if (!parts.isEmpty())
        url += u'?' + parts.join(u'&');
    return url;
}

std::optional<VoiceChannelInvite> VoiceChannelInvite::tryParse(const QString &text)
{
    // Every form holds "<vc_invite:" or the word "academ" in any case; most chat text holds neither.
    const bool tag = holdsTag(text);
    if (!tag && !holdsWord(text, QLatin1StringView("academ"), true))
        return std::nullopt;
    // Each reader is asked only when the text holds what every one of its forms holds.
    if (tag) {
        if (auto tag = readTag(text))
            return tag;
    }
    QString cleaned = text.trimmed();
    cleaned.remove(u'"');
    cleaned.remove(u'\'');
    if (cleaned.contains(u':')) {
        if (auto uri = readUri(cleaned))
            return uri;
    }
    return holdsWord(cleaned, QLatin1StringView("channel"), true) ? readLinkText(cleaned) : std::nullopt;
}

size_t qHash(const VoiceChannelInvite &invite, size_t seed)
{
    auto text = [](const std::optional<QString> &value) -> size_t { return value ? qHash(*value) : 0; };
    return (qHash(invite.academyId) ^ qHash(invite.channelId) ^ text(invite.type) ^ text(invite.role)
            ^ text(invite.invite))
           ^ seed;
}
