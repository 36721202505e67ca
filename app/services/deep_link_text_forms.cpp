// The text parsers of the link grammar: forms found anywhere in pasted, typed or tapped text.
#include "services/deep_link_service.h"
#include "services/deep_link_forms.h"

#include "utils/app_settings.h"
#include "utils/strict_id.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>
#include <algorithm>
#include <memory>

namespace {

using Group = AppSettings::LinkHostGroup;

QString preparedLinkText(const QString &text)
{
    QString out = text.trimmed();
    out.remove(u'"');
    out.remove(u'\'');
    return out;
}

// A prepared text prepared again: it holds no quotes, so only white space that quotes had
// hidden at its ends goes; most texts lose nothing and no quote is looked for.
QString preparedAgain(const QString &prepared)
{
    return prepared.trimmed();
}

QString hostAlternatives(Group group)
{
    QStringList escaped;
    for (const QString &host : AppSettings::linkHosts(group))
        escaped.append(QRegularExpression::escape(host));
    // A group with no hosts must match nothing, not every host.
    return escaped.isEmpty() ? QStringLiteral("(?!)") : escaped.join(u'|');
}

// Every pattern of the grammar, built once for the configured link hosts.
struct LinkTextPatterns {
    QStringList hosts;
    // Every configured host, and whether each is plain ASCII (see formAtStart).
    QStringList webHosts;
    bool asciiHosts = true;
    // No configured host holds white space (see inviteAtWordStart).
    bool spacelessHosts = true;
    QRegularExpression invite, userInvite, gift, group, groupInvite, channelMention, channel, message, forumPost,
        event, academy, eventFeedback, academyFeedback, teachingHub, globalTeaching;

    explicit LinkTextPatterns(const QStringList &configured) : hosts(configured)
    {
        webHosts = AppSettings::linkHosts(Group::all);
        for (const QString &host : webHosts) {
            asciiHosts = asciiHosts && QtPrivate::isAscii(QStringView(host));
            for (QChar c : host)
                spacelessHosts = spacelessHosts && !(c == u' ' || (c >= u'\t' && c <= u'\r'));
        }
        const QString a = QStringLiteral("(?:https?://)?(?:www\\.)?(?:%1)/").arg(hostAlternatives(Group::product));
        const QString b = QStringLiteral("(?:https?://)?(?:www\\.)?(?:%1)/").arg(hostAlternatives(Group::productAndSignIn));
        const QString c = QStringLiteral("(?:https?://)?(?:www\\.|app\\.)?(?:%1)/").arg(hostAlternatives(Group::all));
        const QString ws = QStringLiteral("(?:^|(?<=\\s))");
        const QString code = QStringLiteral("[a-z0-9_\\-]");
        // A form written behind a web prefix, the app's scheme or at a word start.
        auto form = [&](const QString &web, const QString &words) {
            return QStringLiteral("(?:%1(?:%2)/|korvel://(?:%2)/|%3(?:%2)/)").arg(web, words, ws);
        };
        auto make = [](const QString &pattern) {
            QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
            re.optimize();
            return re;
        };
        invite = make(form(a, QStringLiteral("invite")) + u'(' + code + QStringLiteral("++)"));
        userInvite = make(form(a, QStringLiteral("join|user-invite")) + u'(' + code + QStringLiteral("++)"));
        gift = make(form(a, QStringLiteral("gift")) + u'(' + code + QStringLiteral("{3,64})"));
        group = make(QStringLiteral("(?:%1(?:groups|group)/|korvel://(?:groups|group)/|group://|<group:|%2(?:groups|group)/)"
                                    "(\\d++)(?:\\?(?:[^#\\s]*[?&])?invite=(%3*+))?")
                         .arg(c, ws, code));
        groupInvite = make(form(b, QStringLiteral("group-invites|group-invite|invite/group")) + u'(' + code
                           + QStringLiteral("++)"));
        channelMention = make(QStringLiteral("<#(\\d++)>"));
        channel = make(QStringLiteral("(?:%1(?:channels|channel)/|korvel://(?:channels|channel)/|channel://|%2(?:channels|channel)/)"
                                      "(\\d++)(?!/messages/\\d|/posts/\\d)")
                           .arg(b, ws));
        message = make(QStringLiteral("(?:(?:channels|channel)/|msg://)(\\d++)(?:/messages/|/)(\\d++)(?!/posts)"));
        forumPost = make(QStringLiteral("(?:(?:channels|channel)/(\\d++)/posts/(\\d++)|post://(\\d++)/(\\d++))"
                                        "(?:\\?(?:[^#\\s]*&)?reply=(\\d++))?"));
        event = make(QStringLiteral("(?:%1(?:events|event)/|korvel://(?:events|event)/|event://|<event:|%2(?:events|event)/)"
                                    "(\\d++)>?")
                         .arg(c, ws));
        academy = make(form(c, QStringLiteral("academies|academy"))
                       + QStringLiteral("(\\d++)(?!/(?:channels|channel|gradebook|teaching|feedback)\\b)"));
        const QString teaching = QStringLiteral("(?:%1|korvel://|%2/?)").arg(c, ws);
        eventFeedback = make(teaching + QStringLiteral("(?:events|event)/(\\d++)/feedback(?=$|[\\s/?#])"));
        academyFeedback = make(teaching + QStringLiteral("(?:academies|academy)/(\\d++)/feedback(?=$|[\\s/?#])"));
        teachingHub = make(teaching + QStringLiteral("(?:academies|academy)/(\\d++)/(?:gradebook|teaching)/?(?=$|[\\s?#])"));
        globalTeaching = make(QStringLiteral("^(?:%1|korvel://|/)?(teaching|gradebook|grades|homework|assignments|learning|talim)"
                                             "/?(?=$|[?#])")
                                  .arg(c));
    }
};

// Built on first use and again only when the settings change.
const LinkTextPatterns &patterns()
{
    thread_local std::unique_ptr<LinkTextPatterns> built;
    thread_local quint64 builtFor = 0;
    const quint64 generation = AppSettings::generation();
    if (!built || builtFor != generation) {
        const QStringList hosts = AppSettings::linkHosts(Group::all) + QStringList{QStringLiteral("|")}
                                  + AppSettings::linkHosts(Group::product);
        if (!built || built->hosts != hosts)
            built = std::make_unique<LinkTextPatterns>(hosts);
        builtFor = generation;
    }
    return *built;
}

// An empty match allocates: every absent form shares this one.
const QRegularExpressionMatch &noMatch()
{
    static const QRegularExpressionMatch none;
    return none;
}

// The pattern's first match, looked for only when the text holds one of the words every form
// of the pattern contains (far cheaper than the pattern on plain chat text).
QRegularExpressionMatch findLinkForm(const QRegularExpression &re, const QString &text,
                             std::initializer_list<QLatin1StringView> words)
{
    for (QLatin1StringView word : words) {
        if (DeepLinkForms::containsWord(text, word))
            return re.match(text);
    }
    return noMatch();
}

// The form's word begins the text (ASCII letters compared without case) and no configured host
// does: no web-prefixed form can start there, and nothing starts before it, so a pattern whose
// form begins with the word matches there first when it matches there at all.
bool formAtStart(const QString &text, QLatin1StringView word, const LinkTextPatterns &re)
{
    if (!re.asciiHosts || DeepLinkForms::indexOfWord(QStringView(text).left(word.size()), word) != 0)
        return false;
    for (const QString &host : re.webHosts) {
        if (text.startsWith(host, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// How many characters from `from` the caseless code class "[a-z0-9_\-]" takes, at most `max`;
// ignoring case it also takes the Kelvin sign and the long s.
qsizetype codeRun(QStringView text, qsizetype from, qsizetype max)
{
    qsizetype n = 0;
    for (qsizetype i = from; i < text.size() && n < max; ++i, ++n) {
        const char16_t u = text[i].unicode();
        const bool code = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'
                          || u == u'-' || u == 0x212A || u == 0x017F;
        if (!code)
            break;
    }
    return n;
}

// The code of "invite/CODE" when the text's first "invite/" begins it or follows white space,
// as the invite pattern reads it there. No match can begin earlier: every form's prefix ends
// right before that word and holds no white space. At the word only the word-start form can
// match, unless a host begins there. None when the pattern might read it otherwise.
std::optional<QStringView> inviteAtWordStart(const QString &p, const LinkTextPatterns &re)
{
    if (!re.asciiHosts || !re.spacelessHosts)
        return std::nullopt;
    const QLatin1StringView word("invite/");
    const qsizetype i = DeepLinkForms::indexOfWord(p, word);
    if (i < 0)
        return std::nullopt;
    if (i > 0) {
        const char16_t before = p[i - 1].unicode();
        if (!(before == u' ' || (before >= 0x09 && before <= 0x0D)))
            return std::nullopt;
    }
    const QStringView rest = QStringView(p).sliced(i);
    for (const QString &host : re.webHosts) {
        if (rest.startsWith(host, Qt::CaseInsensitive))
            return std::nullopt;
    }
    const qsizetype run = codeRun(p, i + word.size(), p.size());
    if (run == 0)
        return std::nullopt;
    return QStringView(p).sliced(i + word.size(), run);
}

// Where the run of ASCII digits from `from` ends.
qsizetype digitsEnd(QStringView text, qsizetype from)
{
    while (from < text.size() && text[from] >= u'0' && text[from] <= u'9')
        ++from;
    return from;
}

// The query from `q` (just after "?") as "(?:[^#\s]*[SEPARATORS])?KEY" followed by a value
// reads it: the query runs to a "#" or white space, the last separator before the key wins, else
// the key right at `q`; with `digitsNeeded` the key counts only before a digit. Where the value
// begins, -1 when the key is not there, none for text beyond ASCII (read by the pattern instead).
std::optional<qsizetype> queryValueStart(QStringView t, qsizetype q, QLatin1StringView key, QStringView separators,
                                         bool digitsNeeded)
{
    qsizetype end = q;
    for (; end < t.size(); ++end) {
        const char16_t u = t[end].unicode();
        if (u >= 0x80)
            return std::nullopt;
        if (u == u'#' || u == u' ' || (u >= 0x09 && u <= 0x0D))
            break;
    }
    const auto valueAfterKeyAt = [&](qsizetype i) -> qsizetype {
        if (DeepLinkForms::indexOfWord(t.sliced(i).left(key.size()), key) != 0)
            return -1;
        const qsizetype value = i + key.size();
        return !digitsNeeded || digitsEnd(t, value) > value ? value : -1;
    };
    for (qsizetype j = end - 1; j >= q; --j) {
        // One or two separators: compared in place, not searched for at every character.
        if (std::find(separators.begin(), separators.end(), t[j]) != separators.end()) {
            if (const qsizetype value = valueAfterKeyAt(j + 1); value >= 0)
                return value;
        }
    }
    return valueAfterKeyAt(q);
}

// "groups/ID" or "group/ID" at the text's start with its optional "?...invite=CODE", as the group
// pattern reads it there: the id's digits and the code (empty when none). None when the pattern
// might read it otherwise (no id, or text beyond ASCII in the query).
struct GroupAtStart {
    QStringView id;
    QStringView code;
};

// The length of whichever word opens the text as its form reads it (the longer is tried first),
// 0 for neither.
qsizetype wordAtStart(const QString &p, QLatin1StringView longer, QLatin1StringView shorter, const LinkTextPatterns &re)
{
    if (formAtStart(p, longer, re))
        return longer.size();
    return formAtStart(p, shorter, re) ? shorter.size() : 0;
}

std::optional<GroupAtStart> groupAtStart(const QString &p, const LinkTextPatterns &re)
{
    const qsizetype from = wordAtStart(p, QLatin1StringView("groups/"), QLatin1StringView("group/"), re);
    const QStringView t(p);
    const qsizetype idEnd = from > 0 ? digitsEnd(t, from) : 0;
    if (idEnd == from)
        return std::nullopt;
    GroupAtStart out{t.sliced(from, idEnd - from), {}};
    if (idEnd >= t.size() || t[idEnd] != u'?')
        return out;
    const std::optional<qsizetype> value = queryValueStart(t, idEnd + 1, QLatin1StringView("invite="), u"?&", false);
    if (!value)
        return std::nullopt;
    if (*value >= 0)
        out.code = t.sliced(*value, codeRun(t, *value, t.size()));
    return out;
}

// "channels/ID/posts/ID" (or "channel/...") at the text's start with its optional
// "?...reply=ID", as the forum post pattern reads it there: channel, post and reply digits
// (reply empty when none). None when the pattern might read it otherwise.
struct ForumPostAtStart {
    QStringView channel, post, reply;
};

std::optional<ForumPostAtStart> forumPostAtStart(const QString &p)
{
    qsizetype from = 0;
    if (DeepLinkForms::indexOfWord(QStringView(p).left(9), QLatin1StringView("channels/")) == 0)
        from = 9;
    else if (DeepLinkForms::indexOfWord(QStringView(p).left(8), QLatin1StringView("channel/")) == 0)
        from = 8;
    else
        return std::nullopt;
    const QStringView t(p);
    const qsizetype channelEnd = digitsEnd(t, from);
    const QLatin1StringView posts("/posts/");
    if (channelEnd == from || DeepLinkForms::indexOfWord(t.sliced(channelEnd).left(posts.size()), posts) != 0)
        return std::nullopt;
    const qsizetype postStart = channelEnd + posts.size();
    const qsizetype postEnd = digitsEnd(t, postStart);
    if (postEnd == postStart)
        return std::nullopt;
    ForumPostAtStart out{t.sliced(from, channelEnd - from), t.sliced(postStart, postEnd - postStart), {}};
    if (postEnd >= t.size() || t[postEnd] != u'?')
        return out;
    const std::optional<qsizetype> value = queryValueStart(t, postEnd + 1, QLatin1StringView("reply="), u"&", true);
    if (!value)
        return std::nullopt;
    if (*value >= 0)
        out.reply = t.sliced(*value, digitsEnd(t, *value) - *value);
    return out;
}

// "channels/ID/ID" or "channels/ID/messages/ID" (or "channel/...") at the text's start, as the
// message pattern reads it there: channel and message digits. None when the pattern might read
// it otherwise.
std::optional<std::pair<QStringView, QStringView>> messageAtStart(const QString &p)
{
    qsizetype from = 0;
    if (DeepLinkForms::indexOfWord(QStringView(p).left(9), QLatin1StringView("channels/")) == 0)
        from = 9;
    else if (DeepLinkForms::indexOfWord(QStringView(p).left(8), QLatin1StringView("channel/")) == 0)
        from = 8;
    else
        return std::nullopt;
    const QStringView t(p);
    const qsizetype channelEnd = digitsEnd(t, from);
    if (channelEnd == from || channelEnd >= t.size() || t[channelEnd] != u'/')
        return std::nullopt;
    qsizetype messageStart = channelEnd + 1;
    if (messageStart >= t.size())
        return std::nullopt;
    if (t[messageStart] < u'0' || t[messageStart] > u'9') {
        const QLatin1StringView messages("/messages/");
        if (DeepLinkForms::indexOfWord(t.sliced(channelEnd).left(messages.size()), messages) != 0)
            return std::nullopt;
        messageStart = channelEnd + messages.size();
    }
    const qsizetype messageEnd = digitsEnd(t, messageStart);
    // A "/" after the id might begin "/posts", which the pattern refuses.
    if (messageEnd == messageStart || (messageEnd < t.size() && t[messageEnd] == u'/'))
        return std::nullopt;
    return std::pair(t.sliced(from, channelEnd - from), t.sliced(messageStart, messageEnd - messageStart));
}

std::optional<qint64> idAt(const QRegularExpressionMatch &m, int group)
{
    return m.hasCaptured(group) ? StrictId::positive(m.capturedView(group)) : std::nullopt;
}

// The query of a link as QUrl and QUrlQuery read it. Link text of plain characters only (no
// scheme, host, escape or fragment) is read as written, which is what QUrl makes of it, without
// a full parse; any other text goes through QUrl.
class TeachingLinkQuery {
public:
    // `link` read alone, or `fallback` when QUrl finds `link` invalid. A plain link is read in
    // place: its text must outlive the query.
    explicit TeachingLinkQuery(QStringView link, const QString *fallback = nullptr)
    {
        if (isPlain(link)) {
            m_plain = true;
            const qsizetype question = link.indexOf(u'?');
            if (question >= 0)
                m_queryText = link.mid(question + 1);
            return;
        }
        const QUrl url(link.toString(), QUrl::TolerantMode);
        m_query = QUrlQuery(url.isValid() || !fallback ? url : QUrl(*fallback, QUrl::TolerantMode));
    }

    // The first present of `keys`, decoded.
    std::optional<QString> first(std::initializer_list<const char *> keys) const
    {
        for (const char *key : keys) {
            const QLatin1StringView k(key);
            if (!m_plain) {
                if (m_query.hasQueryItem(k))
                    return m_query.queryItemValue(k, QUrl::FullyDecoded);
                continue;
            }
            if (const std::optional<QStringView> value = plainValue(k))
                return value->isNull() ? QString() : value->toString();
        }
        return std::nullopt;
    }

    std::optional<qint64> id(std::initializer_list<const char *> keys) const
    {
        if (m_plain) {
            // Read in place: plain text decodes to itself.
            for (const char *key : keys) {
                if (const std::optional<QStringView> value = plainValue(QLatin1StringView(key)))
                    return StrictId::positive(value->trimmed());
            }
            return std::nullopt;
        }
        const std::optional<QString> value = first(keys);
        return value ? StrictId::positive(value->trimmed()) : std::nullopt;
    }

private:
    // The value of the plain query's first `key`: a null view for a key without "=".
    std::optional<QStringView> plainValue(QLatin1StringView key) const
    {
        for (qsizetype from = 0; from <= m_queryText.size() && !m_queryText.isEmpty();) {
            qsizetype amp = m_queryText.indexOf(u'&', from);
            if (amp < 0)
                amp = m_queryText.size();
            const QStringView pair = m_queryText.sliced(from, amp - from);
            const qsizetype eq = pair.indexOf(u'=');
            if ((eq < 0 ? pair : pair.left(eq)) == key)
                return eq < 0 ? QStringView() : pair.mid(eq + 1);
            from = amp + 1;
            if (amp == m_queryText.size())
                break;
        }
        return std::nullopt;
    }

    // Letters, digits, "-._~" and "/?&=+", not starting with "//" (an authority).
    static bool isPlain(QStringView link)
    {
        if (link.startsWith(QLatin1StringView("//")))
            return false;
        for (QChar c : link) {
            const char16_t u = c.unicode();
            const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'
                               || u == u'.' || u == u'_' || u == u'~' || u == u'/' || u == u'?' || u == u'&' || u == u'='
                               || u == u'+';
            if (!plain)
                return false;
        }
        return true;
    }

    bool m_plain = false;
    QStringView m_queryText;
    QUrlQuery m_query;
};

// The query of the link around a match: up to the first whitespace after it, without trailing
// punctuation; else of the whole text.
TeachingLinkQuery teachingQueryAround(const QString &text, qsizetype start, qsizetype matchEnd)
{
    qsizetype end = matchEnd;
    while (end < text.size() && !text.at(end).isSpace())
        ++end;
    QStringView link = QStringView(text).mid(start, end - start);
    while (!link.isEmpty() && QStringView(u"),.;!?").contains(link.back()))
        link.chop(1);
    return TeachingLinkQuery(link, &text);
}

// "academy/ID/teaching" or ".../gradebook" (or "academies/..."), with an optional "/", at the
// text's start and ending the link, as the hub pattern reads it there: the academy digits and
// where the match ends. None when the pattern might read it otherwise.
std::optional<std::pair<QStringView, qsizetype>> teachingHubAtStart(const QString &p, const LinkTextPatterns &re)
{
    const qsizetype from = wordAtStart(p, QLatin1StringView("academies/"), QLatin1StringView("academy/"), re);
    const QStringView t(p);
    const qsizetype idEnd = from > 0 ? digitsEnd(t, from) : 0;
    if (idEnd == from || idEnd >= t.size() || t[idEnd] != u'/')
        return std::nullopt;
    qsizetype end = idEnd + 1;
    const QStringView rest = t.sliced(end);
    if (DeepLinkForms::indexOfWord(rest.left(8), QLatin1StringView("teaching")) == 0)
        end += 8;
    else if (DeepLinkForms::indexOfWord(rest.left(9), QLatin1StringView("gradebook")) == 0)
        end += 9;
    else
        return std::nullopt;
    if (end < t.size() && t[end] == u'/')
        ++end;
    if (end < t.size()) {
        const char16_t u = t[end].unicode();
        if (!(u == u'?' || u == u'#' || u == u' ' || (u >= 0x09 && u <= 0x0D)))
            return std::nullopt;
    }
    return std::pair(t.sliced(from, idEnd - from), end);
}

// One of the hub words the global teaching form begins with, letters compared as the pattern
// does without case (the long s is an "s", the Kelvin sign a "k").
bool holdsHubWord(QStringView text)
{
    static const char *const words[] = {"teaching", "gradebook", "grades", "homework", "assignments", "learning", "talim"};
    const auto fold = [](char16_t c) -> char16_t {
        if (c >= u'A' && c <= u'Z')
            return char16_t(c + 32);
        if (c == 0x017F)
            return u's';
        if (c == 0x212A)
            return u'k';
        return c;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t first = fold(text[i].unicode());
        for (const char *word : words) {
            if (first != char16_t(uchar(word[0])))
                continue;
            qsizetype k = 1;
            while (word[k] && i + k < text.size() && fold(text[i + k].unicode()) == char16_t(uchar(word[k])))
                ++k;
            if (!word[k])
                return true;
        }
    }
    return false;
}

} // namespace

bool DeepLinkService::isSafeCode(const std::optional<QString> &value)
{
    if (!value)
        return false;
    const QString code = value->trimmed();
    if (code.isEmpty() || code.size() > 128)
        return false;
    for (QChar c : code) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'
                        || u == u'-';
        if (!ok)
            return false;
    }
    return true;
}

std::optional<QString> DeepLinkService::cleanNonEmpty(const std::optional<QString> &value)
{
    if (!value)
        return std::nullopt;
    QString trimmed = value->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

bool DeepLinkForms::containsWord(QStringView text, QLatin1StringView word)
{
    return indexOfWord(text, word) >= 0;
}

qsizetype DeepLinkForms::indexOfWord(QStringView text, QLatin1StringView word, qsizetype from)
{
    const qsizetype n = word.size();
    if (n == 0)
        return from <= text.size() ? from : -1;
    const char first = word.front().toLatin1();
    auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    for (qsizetype i = from; i + n <= text.size(); ++i) {
        if (fold(text[i].unicode()) != char16_t(uchar(first)))
            continue;
        qsizetype k = 1;
        while (k < n && fold(text[i + k].unicode()) == char16_t(uchar(word[k].toLatin1())))
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

QString DeepLinkForms::prepared(const QString &text)
{
    return preparedLinkText(text);
}

std::optional<LinkUri> DeepLinkService::readUri(const QString &text)
{
    return LinkUri::parse(preparedLinkText(text));
}

std::optional<QString> DeepLinkService::parseInviteCodeFromString(const QString &text)
{
    const QString p = preparedLinkText(text);
    if (p.isEmpty())
        return std::nullopt;
    if (parseGroupLinkFromString(p) || VoiceChannelInvite::tryParse(p) || parseUserInviteCodeFromString(p)
        || parseGiftCodeFromString(p))
        return std::nullopt;
    return DeepLinkForms::inviteText(p);
}

std::optional<QString> DeepLinkForms::inviteText(const QString &p, bool uriKnownAbsent)
{
    if (const std::optional<LinkUri> uri = uriKnownAbsent ? std::nullopt : LinkUri::parse(p))
        return DeepLinkService::isAuthCallbackUri(*uri) ? std::nullopt : DeepLinkService::parseInviteCode(*uri);
    const LinkTextPatterns &re = patterns();
    QString code;
    if (const std::optional<QStringView> atWord = inviteAtWordStart(p, re)) {
        code = atWord->toString();
    } else {
        const QRegularExpressionMatch m = findLinkForm(re.invite, p, {QLatin1StringView("invite/")});
        if (!m.hasMatch())
            return std::nullopt;
        code = m.captured(1).trimmed();
    }
    if (code.compare(u"group", Qt::CaseInsensitive) == 0 || !DeepLinkService::isSafeCode(code))
        return std::nullopt;
    return code;
}

std::optional<QString> DeepLinkService::parseUserInviteCodeFromString(const QString &text)
{
    return DeepLinkForms::userInviteText(text, false);
}

std::optional<QString> DeepLinkForms::userInviteText(const QString &text, bool uriKnownAbsent, bool prepared)
{
    const QString p = prepared ? preparedAgain(text) : preparedLinkText(text);
    if (p.isEmpty())
        return std::nullopt;
    if (const std::optional<LinkUri> uri = uriKnownAbsent ? std::nullopt : DeepLinkService::readUri(p)) {
        const std::optional<QString> code = DeepLinkService::parseUserInviteCode(*uri);
        if (code && !code->isEmpty())
            return code;
    }
    const QRegularExpressionMatch m = findLinkForm(patterns().userInvite, p, {QLatin1StringView("join/"), QLatin1StringView("user-invite/")});
    if (!m.hasMatch() || !DeepLinkService::isSafeCode(m.captured(1)))
        return std::nullopt;
    return m.captured(1).trimmed();
}

std::optional<QString> DeepLinkService::parseGiftCodeFromString(const QString &text)
{
    return DeepLinkForms::giftText(text, false);
}

std::optional<QString> DeepLinkForms::giftText(const QString &text, bool uriKnownAbsent, bool prepared)
{
    const QString p = prepared ? preparedAgain(text) : preparedLinkText(text);
    if (p.isEmpty())
        return std::nullopt;
    if (const std::optional<LinkUri> uri = uriKnownAbsent ? std::nullopt : DeepLinkService::readUri(p)) {
        const std::optional<QString> code = DeepLinkService::parseGiftCode(*uri);
        if (code && !code->isEmpty())
            return code;
    }
    const LinkTextPatterns &re = patterns();
    // The common "gift/CODE" read without the pattern; a short code may still match later on.
    if (formAtStart(p, QLatin1StringView("gift/"), re)) {
        if (const qsizetype run = codeRun(p, 5, 64); run >= 3) {
            const QString code = p.mid(5, run);
            return DeepLinkService::isSafeCode(code) ? std::optional<QString>(code) : std::nullopt;
        }
    }
    const QRegularExpressionMatch m = findLinkForm(re.gift, p, {QLatin1StringView("gift/")});
    if (!m.hasMatch() || !DeepLinkService::isSafeCode(m.captured(1)))
        return std::nullopt;
    return m.captured(1).trimmed();
}

std::optional<GroupLink> DeepLinkService::parseGroupLinkFromString(const QString &text)
{
    return DeepLinkForms::groupText(text, false);
}

std::optional<GroupLink> DeepLinkForms::groupText(const QString &text, bool uriKnownAbsent, bool prepared)
{
    const QString p = prepared ? preparedAgain(text) : preparedLinkText(text);
    if (p.isEmpty())
        return std::nullopt;
    if (const std::optional<LinkUri> uri = uriKnownAbsent ? std::nullopt : DeepLinkService::readUri(p)) {
        if (std::optional<GroupLink> link = DeepLinkService::parseGroupLink(*uri))
            return link;
    }
    const LinkTextPatterns &re = patterns();
    if (const std::optional<GroupAtStart> g = groupAtStart(p, re)) {
        if (const std::optional<qint64> id = StrictId::positive(g->id)) {
            const QString code = g->code.toString();
            return GroupLink{*id, !code.isEmpty() && DeepLinkService::isSafeCode(code) ? code : QString()};
        }
    } else if (const QRegularExpressionMatch m = findLinkForm(re.group, p, {QLatin1StringView("group")}); m.hasMatch()) {
        if (const std::optional<qint64> id = idAt(m, 1)) {
            const QString code = m.captured(2);
            return GroupLink{*id, !code.isEmpty() && DeepLinkService::isSafeCode(code) ? code : QString()};
        }
    }
    if (const QRegularExpressionMatch m = findLinkForm(re.groupInvite, p, {QLatin1StringView("group-invite"), QLatin1StringView("invite/group/")}); m.hasMatch()) {
        if (DeepLinkService::isSafeCode(m.captured(1)))
            return GroupLink{0, m.captured(1)};
    }
    return std::nullopt;
}

std::optional<qint64> DeepLinkService::parseChannelIdFromString(const QString &text)
{
    const QString p = preparedLinkText(text);
    if (p.isEmpty())
        return std::nullopt;
    const LinkTextPatterns &re = patterns();
    if (VoiceChannelInvite::tryParse(p) || findLinkForm(re.forumPost, p, {QLatin1StringView("/posts/"), QLatin1StringView("post://")}).hasMatch() || findLinkForm(re.message, p, {QLatin1StringView("channel"), QLatin1StringView("msg://")}).hasMatch())
        return std::nullopt;
    return DeepLinkForms::channel(p);
}

std::optional<qint64> DeepLinkForms::channel(const QString &p)
{
    const LinkTextPatterns &re = patterns();
    if (const QRegularExpressionMatch m = findLinkForm(re.channelMention, p, {QLatin1StringView("<#")}); m.hasMatch()) {
        if (const std::optional<qint64> id = idAt(m, 1))
            return id;
    }
    const QRegularExpressionMatch m = findLinkForm(re.channel, p, {QLatin1StringView("channel")});
    return m.hasMatch() ? idAt(m, 1) : std::nullopt;
}

std::optional<MessageLink> DeepLinkService::parseMessageLinkFromString(const QString &text)
{
    const QString p = preparedLinkText(text);
    if (p.isEmpty())
        return std::nullopt;
    const LinkTextPatterns &re = patterns();
    if (findLinkForm(re.forumPost, p, {QLatin1StringView("/posts/"), QLatin1StringView("post://")}).hasMatch())
        return std::nullopt;
    return DeepLinkForms::message(p);
}

// Every channel-written message form holds "channel", an optional "s", "/", digits and "/".
// The pattern ignores case, and a caseless "s" also matches the long s (U+017F).
static bool mayHoldMessageForm(QStringView t)
{
    if (DeepLinkForms::containsWord(t, QLatin1StringView("msg://")))
        return true;
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    for (qsizetype i = DeepLinkForms::indexOfWord(t, QLatin1StringView("channel")); i >= 0;
         i = DeepLinkForms::indexOfWord(t, QLatin1StringView("channel"), i + 1)) {
        qsizetype j = i + 7;
        if (j < t.size() && (t[j] == u's' || t[j] == u'S' || t[j] == QChar(0x017F)))
            ++j;
        if (j >= t.size() || t[j] != u'/')
            continue;
        const qsizetype digits = ++j;
        while (j < t.size() && isDigit(t[j]))
            ++j;
        if (j > digits && j < t.size() && t[j] == u'/')
            return true;
    }
    return false;
}

std::optional<MessageLink> DeepLinkForms::message(const QString &p)
{
    if (!mayHoldMessageForm(p))
        return std::nullopt;
    std::optional<qint64> channel, message;
    if (const auto ids = messageAtStart(p)) {
        channel = StrictId::positive(ids->first);
        message = StrictId::positive(ids->second);
    } else {
        // mayHoldMessageForm found one of the pattern's words already.
        const QRegularExpressionMatch m = patterns().message.match(p);
        channel = idAt(m, 1);
        message = idAt(m, 2);
    }
    if (!channel || !message)
        return std::nullopt;
    return MessageLink{*channel, *message};
}

std::optional<ForumPostLink> DeepLinkService::parseForumPostLinkFromString(const QString &text)
{
    const QString p = preparedLinkText(text);
    if (p.isEmpty())
        return std::nullopt;
    return DeepLinkForms::forumPost(p);
}

std::optional<ForumPostLink> DeepLinkForms::forumPost(const QString &p)
{
    if (const std::optional<ForumPostAtStart> f = forumPostAtStart(p)) {
        const std::optional<qint64> channel = StrictId::positive(f->channel);
        const std::optional<qint64> post = StrictId::positive(f->post);
        if (!channel || !post)
            return std::nullopt;
        return ForumPostLink{*channel, *post, f->reply.isNull() ? std::nullopt : StrictId::positive(f->reply)};
    }
    const QRegularExpressionMatch m = findLinkForm(patterns().forumPost, p, {QLatin1StringView("/posts/"), QLatin1StringView("post://")});
    if (!m.hasMatch())
        return std::nullopt;
    const bool written = m.hasCaptured(1);
    const std::optional<qint64> channel = idAt(m, written ? 1 : 3);
    const std::optional<qint64> post = idAt(m, written ? 2 : 4);
    if (!channel || !post)
        return std::nullopt;
    return ForumPostLink{*channel, *post, idAt(m, 5)};
}

std::optional<qint64> DeepLinkService::parseEventIdFromString(const QString &text)
{
    return DeepLinkForms::eventText(text, false);
}

std::optional<qint64> DeepLinkForms::eventText(const QString &text, bool uriKnownAbsent, bool prepared)
{
    const QString p = prepared ? preparedAgain(text) : preparedLinkText(text);
    if (p.isEmpty())
        return std::nullopt;
    if (const std::optional<LinkUri> uri = uriKnownAbsent ? std::nullopt : DeepLinkService::readUri(p)) {
        if (const std::optional<qint64> id = DeepLinkService::parseEventId(*uri))
            return id;
    }
    const LinkTextPatterns &re = patterns();
    // The "<event:ID>" tag read without the pattern.
    if (formAtStart(p, QLatin1StringView("<event:"), re)) {
        qsizetype end = 7;
        while (end < p.size() && p.at(end) >= u'0' && p.at(end) <= u'9')
            ++end;
        if (end > 7)
            return StrictId::positive(QStringView(p).sliced(7, end - 7));
    }
    const QRegularExpressionMatch m = findLinkForm(re.event, p, {QLatin1StringView("event")});
    return m.hasMatch() ? idAt(m, 1) : std::nullopt;
}

std::optional<qint64> DeepLinkService::parseAcademyIdFromString(const QString &text)
{
    const QString p = preparedLinkText(text);
    if (p.isEmpty())
        return std::nullopt;
    if (VoiceChannelInvite::tryParse(p) || parseTeachingLinkFromString(p))
        return std::nullopt;
    return DeepLinkForms::academyText(p);
}

std::optional<qint64> DeepLinkForms::academyText(const QString &p, bool uriKnownAbsent)
{
    if (const std::optional<LinkUri> uri = uriKnownAbsent ? std::nullopt : LinkUri::parse(p)) {
        if (const std::optional<qint64> id = DeepLinkService::parseAcademyId(*uri))
            return id;
    }
    const QRegularExpressionMatch m = findLinkForm(patterns().academy, p, {QLatin1StringView("academ")});
    return m.hasMatch() ? idAt(m, 1) : std::nullopt;
}

std::optional<TeachingLink> DeepLinkService::parseTeachingLinkFromString(const QString &text)
{
    const QString p = preparedLinkText(text);
    if (p.isEmpty())
        return std::nullopt;
    return DeepLinkForms::teaching(p);
}

std::optional<TeachingLink> DeepLinkForms::teaching(const QString &p)
{
    const LinkTextPatterns &re = patterns();
    auto session = [](const TeachingLinkQuery &query) {
        return query.id({"session", "session_id", "sessionId"});
    };
    const bool feedback = DeepLinkForms::containsWord(p, QLatin1StringView("feedback"));
    qsizetype hubStart = 0;
    if (const QRegularExpressionMatch m = feedback ? re.eventFeedback.match(p) : noMatch(); m.hasMatch()) {
        if (const std::optional<qint64> event = idAt(m, 1)) {
            TeachingLink link;
            link.eventId = event;
            link.feedback = true;
            link.sessionId = session(teachingQueryAround(p, m.capturedStart(0), m.capturedEnd(0)));
            return link;
        }
    }
    if (const QRegularExpressionMatch m = feedback ? re.academyFeedback.match(p) : noMatch(); m.hasMatch()) {
        if (const std::optional<qint64> academy = idAt(m, 1)) {
            const TeachingLinkQuery whole(p);
            TeachingLink link;
            link.academyId = *academy;
            link.eventId = whole.id({"event_id", "eventId"});
            link.feedback = true;
            link.sessionId = session(whole);
            return link;
        }
    }
    // The hub form's match: its academy digits and where it ends.
    std::optional<std::pair<QStringView, qsizetype>> hub;
    if (const std::optional<std::pair<QStringView, qsizetype>> start = teachingHubAtStart(p, re)) {
        hub = start;
    } else if (const QRegularExpressionMatch m = findLinkForm(re.teachingHub, p, {QLatin1StringView("gradebook"), QLatin1StringView("teaching")}); m.hasMatch()) {
        hub = std::pair(m.capturedView(1), m.capturedEnd(0));
        hubStart = m.capturedStart(0);
    }
    if (hub) {
        if (const std::optional<qint64> academy = StrictId::positive(hub->first)) {
            const TeachingLinkQuery link = teachingQueryAround(p, hubStart, hub->second);
            const QString tab = link.first({"tab"}).value_or(QString()).toLower();
            TeachingLink out;
            out.academyId = *academy;
            out.groupId = link.id({"group_id", "groupId"});
            out.tab = tab == QLatin1StringView("review") ? 1 : tab == QLatin1StringView("roster") ? 2 : (tab == QLatin1StringView("grades") || tab == QLatin1StringView("recent")) ? 3 : 0;
            return out;
        }
    }
    if (!holdsHubWord(p))
        return std::nullopt;
    if (const QRegularExpressionMatch m = re.globalTeaching.match(p); m.hasMatch()) {
        const QString word = m.captured(1).toLower();
        const QString tab = TeachingLinkQuery(p).first({"tab"}).value_or(QString()).toLower();
        const bool homeworkWord = word == QLatin1StringView("homework") || word == QLatin1StringView("assignments");
        TeachingLink out;
        if (tab == QLatin1StringView("review") || tab == QLatin1StringView("reviews") || tab == u"2")
            out.tab = 2;
        else if (tab == QLatin1StringView("homework") || tab == QLatin1StringView("assignments") || tab == u"1")
            out.tab = 1;
        else
            out.tab = homeworkWord ? 1 : 0;
        return out;
    }
    return std::nullopt;
}
