#include "services/link_uri.h"

#include "utils/strict_id.h"
#include "utils/web_address.h"

#include <QUrl>

namespace {

bool isSchemeText(QStringView s)
{
    if (s.isEmpty() || !((s.front() >= u'a' && s.front() <= u'z') || (s.front() >= u'A' && s.front() <= u'Z')))
        return false;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'+'
                        || u == u'-' || u == u'.';
        if (!ok)
            return false;
    }
    return true;
}

// `escaped`: the link holds a "%" somewhere; most do not, and then no part is searched for one.
QString decodedLinkPart(QStringView text, bool escaped)
{
    // Most parts carry no escapes: no round trip through UTF-8 for them.
    return escaped && text.contains(u'%') ? QUrl::fromPercentEncoding(text.toUtf8()) : text.toString();
}

// Most segments are lower-case ASCII already: their lower-case form is the same string.
bool hasUpperOrWide(QStringView s)
{
    for (QChar c : s) {
        if ((c >= u'A' && c <= u'Z') || c.unicode() >= 0x80)
            return true;
    }
    return false;
}

// Links are short: a plain loop finds a character in them faster than the library's search,
// whose set-up and tail cost more than the loop.
qsizetype charAt(QStringView text, char16_t c, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i].unicode() == c)
            return i;
    }
    return -1;
}

qsizetype charCount(QStringView text, char16_t c)
{
    qsizetype n = 0;
    for (QChar x : text)
        n += x.unicode() == c;
    return n;
}

// The common schemes share one string each: no allocation per link.
QString schemeText(QStringView scheme)
{
    static const QString https = QStringLiteral("https"), http = QStringLiteral("http"), app = QStringLiteral("korvel");
    for (const QString *known : {&https, &http, &app}) {
        if (scheme == *known)
            return *known;
    }
    return scheme.toString().toLower();
}

} // namespace

namespace {
std::optional<LinkUri> parsedLink(const QString &text);
} // namespace

std::optional<LinkUri> LinkUri::parse(const QString &text)
{
    // Most texts are no link: without a ":" there is no scheme, in the browser form neither.
    if (!text.contains(u':'))
        return std::nullopt;
    // The link grammar asks each of its readers in turn, and each reads the same text again:
    // the last answer serves them all.
    thread_local QString lastText;
    thread_local std::optional<LinkUri> lastUri;
    if (text == lastText && !lastText.isNull())
        return lastUri;
    lastUri = parsedLink(text);
    lastText = text;
    return lastUri;
}

namespace {
std::optional<LinkUri> parsedLink(const QString &text)
{
    const QString t = WebAddress::browserForm(text.trimmed()).trimmed();
    const qsizetype colon = charAt(t, u':');
    if (colon <= 0 || !isSchemeText(QStringView(t).left(colon)))
        return std::nullopt;
    LinkUri uri;
    uri.text = t;
    const bool escaped = (charAt(t, u'%') >= 0);
    uri.scheme = schemeText(QStringView(t).left(colon));
    QStringView rest = QStringView(t).mid(colon + 1);
    const qsizetype hash = charAt(rest, u'#');
    if (hash >= 0)
        rest = rest.left(hash);
    QStringView queryText;
    if (const qsizetype q = charAt(rest, u'?'); q >= 0) {
        queryText = rest.mid(q + 1);
        rest = rest.left(q);
    }
    if (rest.startsWith(u"//")) {
        rest = rest.mid(2);
        const qsizetype slash = charAt(rest, u'/');
        QStringView authority = slash >= 0 ? rest.left(slash) : rest;
        rest = slash >= 0 ? rest.mid(slash) : QStringView();
        if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0)
            authority = authority.mid(at + 1);
        if (authority.startsWith(u'[')) {
            const qsizetype close = authority.indexOf(u']');
            authority = close >= 0 ? authority.left(close + 1) : authority;
        } else if (const qsizetype port = authority.lastIndexOf(u':'); port >= 0) {
            authority = authority.left(port);
        }
        uri.host = decodedLinkPart(authority, escaped).toLower();
    }
    if (rest.startsWith(u'/'))
        rest = rest.mid(1);
    if (!rest.isEmpty()) {
        uri.segments.reserve(charCount(rest, u'/') + 1);
        // Walked by hand: no list of views is built only to be thrown away.
        bool anyEmpty = false, anyUpper = false;
        for (qsizetype from = 0;;) {
            const qsizetype slash = charAt(rest, u'/', from);
            uri.segments.append(decodedLinkPart(rest.sliced(from, (slash < 0 ? rest.size() : slash) - from), escaped).trimmed());
            anyEmpty = anyEmpty || uri.segments.back().isEmpty();
            anyUpper = anyUpper || hasUpperOrWide(uri.segments.back());
            if (slash < 0)
                break;
            from = slash + 1;
        }
        // Most links have neither: the lists then share the segments' list.
        uri.lower = uri.segments;
        if (anyUpper) {
            for (QString &s : uri.lower) {
                if (hasUpperOrWide(s))
                    s = s.toLower();
            }
        }
        if (!anyEmpty) {
            uri.nonEmpty = uri.segments;
        } else {
            for (const QString &s : std::as_const(uri.segments)) {
                if (!s.isEmpty())
                    uri.nonEmpty.append(s);
            }
        }
    }
    if (!queryText.isEmpty())
        uri.query.reserve(charCount(queryText, u'&') + 1);
    for (qsizetype from = 0; from < queryText.size();) {
        qsizetype amp = charAt(queryText, u'&', from);
        if (amp < 0)
            amp = queryText.size();
        if (amp > from) {
            const QStringView part = queryText.sliced(from, amp - from);
            const qsizetype eq = charAt(part, u'=');
            uri.query.append({decodedLinkPart(eq < 0 ? part : part.left(eq), escaped), eq < 0 ? QString() : decodedLinkPart(part.mid(eq + 1), escaped)});
        }
        from = amp + 1;
    }
    return uri;
}
} // namespace

std::optional<QString> LinkUri::after(QLatin1StringView word, QLatin1StringView otherwise) const
{
    qsizetype i = lower.indexOf(word);
    if (i < 0 && !otherwise.isEmpty())
        i = lower.indexOf(otherwise);
    if (i < 0 || i + 1 >= segments.size())
        return std::nullopt;
    return segments.at(i + 1);
}

std::optional<QString> LinkUri::firstNonEmpty() const
{
    return nonEmpty.isEmpty() ? std::nullopt : std::optional<QString>(nonEmpty.first());
}

bool LinkUri::has(QLatin1StringView key) const
{
    for (const auto &[k, v] : query) {
        if (k == key)
            return true;
    }
    return false;
}

std::optional<QString> LinkUri::value(std::initializer_list<const char *> keys) const
{
    for (const char *key : keys) {
        const QLatin1StringView k(key);
        for (const auto &[name, v] : query) {
            if (name == k)
                return v;
        }
    }
    return std::nullopt;
}

std::optional<qint64> LinkUri::idValue(std::initializer_list<const char *> keys) const
{
    const std::optional<QString> v = value(keys);
    return v ? StrictId::positive(v->trimmed()) : std::nullopt;
}
