// The URI parsers of the link grammar and the order in which a link's kind is decided.
#include "services/deep_link_service.h"
#include "services/deep_link_forms.h"

#include "utils/strict_id.h"

#include <QSet>
#include <QStringList>
#include <array>

namespace {

// A link whose app-scheme host or first path segment is one of these is no academy invite.
constexpr QLatin1StringView linkKindWordList[] = {
    QLatin1StringView("groups"),      QLatin1StringView("group"),     QLatin1StringView("group-invites"),
    QLatin1StringView("group-invite"), QLatin1StringView("join"),     QLatin1StringView("user-invite"),
    QLatin1StringView("gift"),        QLatin1StringView("events"),    QLatin1StringView("event"),
    QLatin1StringView("channels"),    QLatin1StringView("channel"),   QLatin1StringView("teaching"),
    QLatin1StringView("gradebook"),   QLatin1StringView("grades"),    QLatin1StringView("homework"),
    QLatin1StringView("assignments"), QLatin1StringView("learning"),  QLatin1StringView("talim"),
    QLatin1StringView("feedback")};

const QSet<QString> &linkKindWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> w;
        for (QLatin1StringView word : linkKindWordList)
            w.insert(word);
        return w;
    }();
    return words;
}

// linkKindWords() holds the word in lower case. ASCII words are compared without a lower-case
// copy (beyond ASCII, toLower takes the Kelvin sign for "k").
bool isLinkKindWord(const QString &word)
{
    if (!QtPrivate::isAscii(QStringView(word)))
        return linkKindWords().contains(word.toLower());
    const auto fold = [](QChar c) { return c >= u'A' && c <= u'Z' ? char(c.unicode() | 0x20) : char(c.unicode()); };
    for (QLatin1StringView kind : linkKindWordList) {
        if (kind.size() != word.size())
            continue;
        qsizetype i = 0;
        while (i < word.size() && fold(word[i]) == kind[i].toLatin1())
            ++i;
        if (i == word.size())
            return true;
    }
    return false;
}

// An app-scheme host that is one of these is never a bare invite code.
const QSet<QString> &routeWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> w = linkKindWords();
        for (const char *word : {"auth", "login", "academy", "academies", "dms", "dm", "settings", "wallet", "shop",
                                 "discover", "friends", "users", "user", "messages", "message", "forum", "profile",
                                 "voice", "stage", "queue"})
            w.insert(QString::fromLatin1(word));
        return w;
    }();
    return words;
}

std::optional<qint64> linkIdOf(const std::optional<QString> &text)
{
    return text ? StrictId::positive(*text) : std::nullopt;
}

bool isGiftCode(const std::optional<QString> &code)
{
    return DeepLinkService::isSafeCode(code) && code->trimmed().size() >= 3 && code->trimmed().size() <= 64;
}

// The words each kind's forms contain, found in one look at the text: a kind whose words are
// absent is not read at all.
struct LinkWords {
    bool posts = false, messages = false, channel = false, voice = false, teaching = false, group = false, gift = false,
         event = false, academy = false, invite = false, join = false, channelOrMention = false;
    // The long s or the Kelvin sign, which the hub words' caseless reading takes for "s" and "k".
    bool foldedLetter = false;

    // One pass: at each character only the words that begin with it are compared, and only
    // where the character and the next begin one of the words (a table of those pairs says so).
    // Pairs are rare where letters are common: the scan seldom stops, and its branch is
    // foreseen.
    explicit LinkWords(const QString &text)
    {
        const char16_t *t = reinterpret_cast<const char16_t *>(text.constData());
        const qsizetype n = text.size();
        const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c; };
        // The word's length is known where it is written: no strlen at each character. Its first
        // letter is already known to match.
        auto at = [t, n, &fold](qsizetype i, const auto &word) {
            constexpr qsizetype size = qsizetype(sizeof(word) - 1);
            if (i + size > n)
                return false;
            for (qsizetype k = 1; k < size; ++k) {
                if (fold(t[i + k]) != char16_t(uchar(word[k])))
                    return false;
            }
            return true;
        };
        static constexpr auto pairs = [] {
            std::array<quint64, 128 * 128 / 64> bits{};
            for (const char *w : {"/posts/", "post://", "channel", "msg://", "academ", "assignments", "<vc_invite:", "<#",
                                  "feedback", "teach", "talim", "gradebook", "grades", "group", "gift/", "homework",
                                  "learning", "event", "invite/", "join/", "user-invite/"}) {
                const int k = uchar(w[0]) * 128 + uchar(w[1]);
                bits[k >> 6] |= quint64(1) << (k & 63);
            }
            return bits;
        }();
        bool mention = false;
        // Each character is folded once: it is the next one first, then the current one.
        char16_t next = n > 0 ? fold(t[0]) : char16_t(0);
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = next;
            next = i + 1 < n ? fold(t[i + 1]) : char16_t(0);
            if ((c | next) >= 128) {
                if (c == 0x017F || c == 0x212A)
                    foldedLetter = true;
                continue;
            }
            if (const unsigned k = unsigned(c) * 128 + next; !((pairs[k >> 6] >> (k & 63)) & 1))
                continue;
            switch (c) {
            case u'/': posts = posts || at(i, "/posts/"); break;
            case u'p': posts = posts || at(i, "post://"); break;
            case u'c': channel = channel || at(i, "channel"); break;
            case u'm': messages = messages || at(i, "msg://"); break;
            case u'a':
                academy = academy || at(i, "academ");
                teaching = teaching || at(i, "assignments");
                break;
            case u'<':
                voice = voice || at(i, "<vc_invite:");
                mention = mention || at(i, "<#");
                break;
            case u'f': teaching = teaching || at(i, "feedback"); break;
            case u't': teaching = teaching || at(i, "teach") || at(i, "talim"); break;
            case u'g':
                teaching = teaching || at(i, "gradebook") || at(i, "grades");
                group = group || at(i, "group");
                gift = gift || at(i, "gift/");
                break;
            case u'h': teaching = teaching || at(i, "homework"); break;
            case u'l': teaching = teaching || at(i, "learning"); break;
            case u'e': event = event || at(i, "event"); break;
            case u'i': invite = invite || at(i, "invite/"); break;
            case u'j': join = join || at(i, "join/"); break;
            case u'u': join = join || at(i, "user-invite/"); break;
            default: break;
            }
        }
        messages = messages || channel;
        voice = voice || academy;
        channelOrMention = channel || mention;
    }
};

// The kinds every link is tried for first, by their text forms, with or without a scheme.
bool leadingKind(const QString &p, const LinkWords &w, ParsedLink &out)
{
    if (const auto post = w.posts ? DeepLinkForms::forumPost(p) : std::nullopt) {
        out.kind = ParsedLink::Kind::forumPost;
        out.forumPost = *post;
    } else if (const auto message = w.messages ? DeepLinkForms::message(p) : std::nullopt) {
        out.kind = ParsedLink::Kind::message;
        out.message = *message;
    } else if (const auto voice = w.voice ? VoiceChannelInvite::tryParse(p) : std::nullopt) {
        out.kind = ParsedLink::Kind::voiceInvite;
        out.voiceInvite = *voice;
    } else if (const auto teaching = w.teaching ? DeepLinkForms::teaching(p) : std::nullopt) {
        out.kind = ParsedLink::Kind::teaching;
        out.teaching = *teaching;
    }
    return out.kind != ParsedLink::Kind::none;
}

} // namespace

bool DeepLinkService::isAuthCallbackUri(const LinkUri &u)
{
    if (u.app() && (u.host == QLatin1StringView("auth") || u.host == QLatin1StringView("login")))
        return true;
    for (const QString &segment : u.lower) {
        if (segment == QLatin1StringView("auth") || segment == QLatin1StringView("oauth") || segment == QLatin1StringView("callback"))
            return true;
    }
    return false;
}

std::optional<QString> DeepLinkService::parseInviteCode(const LinkUri &u)
{
    if (isAuthCallbackUri(u) || parseGroupLink(u) || VoiceChannelInvite::tryParse(u.text)
        || parseUserInviteCode(u) || parseGiftCode(u))
        return std::nullopt;
    return DeepLinkForms::inviteUri(u);
}

std::optional<QString> DeepLinkForms::inviteUri(const LinkUri &u)
{
    const auto isSafeCode = [](const std::optional<QString> &v) { return DeepLinkService::isSafeCode(v); };
    const auto cleanNonEmpty = [](const std::optional<QString> &v) { return DeepLinkService::cleanNonEmpty(v); };
    if (u.app() && linkKindWords().contains(u.host))
        return std::nullopt;
    if (const auto first = u.firstNonEmpty(); first && isLinkKindWord(*first))
        return std::nullopt;
    if (const auto code = cleanNonEmpty(u.value({"invite_code", "invite"})); isSafeCode(code))
        return code;
    if (const auto code = cleanNonEmpty(u.value({"code"})); isSafeCode(code)) {
        // "code" with "state" beside it is a sign-in answer, unless the link says invite.
        if (u.host == QLatin1StringView("invite") || u.lower.contains(QLatin1StringView("invite")) || !u.has(QLatin1StringView("state")))
            return code;
    }
    if (u.app()) {
        if (u.host == QLatin1StringView("invite")) {
            if (const auto first = u.firstNonEmpty()) {
                if (first->compare(u"group", Qt::CaseInsensitive) == 0)
                    return std::nullopt;
                if (isSafeCode(first))
                    return first;
            }
        } else if (!u.host.isEmpty() && u.nonEmpty.isEmpty()) {
            const QString host = u.host.trimmed();
            return !routeWords().contains(host) && isSafeCode(host) ? std::optional<QString>(host) : std::nullopt;
        }
    }
    if (const auto next = u.after(QLatin1StringView("invite"))) {
        if (next->compare(u"group", Qt::CaseInsensitive) == 0)
            return std::nullopt;
        if (isSafeCode(next))
            return next;
    }
    return std::nullopt;
}

std::optional<QString> DeepLinkService::parseUserInviteCode(const LinkUri &u)
{
    return isAuthCallbackUri(u) ? std::nullopt : DeepLinkForms::userInviteUri(u);
}

std::optional<QString> DeepLinkForms::userInviteUri(const LinkUri &u)
{
    if (u.app() && (u.host == QLatin1StringView("join") || u.host == QLatin1StringView("user-invite"))) {
        const auto first = u.firstNonEmpty();
        return DeepLinkService::isSafeCode(first) ? first : std::nullopt;
    }
    const auto next = u.after(QLatin1StringView("join"), QLatin1StringView("user-invite"));
    return DeepLinkService::isSafeCode(next) ? next : std::nullopt;
}

std::optional<QString> DeepLinkService::parseGiftCode(const LinkUri &u)
{
    return isAuthCallbackUri(u) ? std::nullopt : DeepLinkForms::giftUri(u);
}

std::optional<QString> DeepLinkForms::giftUri(const LinkUri &u)
{
    if (u.app() && u.host == QLatin1StringView("gift")) {
        const auto first = u.firstNonEmpty();
        return isGiftCode(first) ? first : std::nullopt;
    }
    const auto next = u.after(QLatin1StringView("gift"));
    return isGiftCode(next) ? next : std::nullopt;
}

std::optional<GroupLink> DeepLinkService::parseGroupLink(const LinkUri &u)
{
    return isAuthCallbackUri(u) ? std::nullopt : DeepLinkForms::groupUri(u);
}

std::optional<GroupLink> DeepLinkForms::groupUri(const LinkUri &u)
{
    QString candidate;
    if (const auto code = DeepLinkService::cleanNonEmpty(u.value({"invite", "invite_code", "group_invite"})); DeepLinkService::isSafeCode(code))
        candidate = *code;
    if (const auto id = u.idValue({"group_id", "groupId"}))
        return GroupLink{*id, candidate};
    if (u.app()) {
        const auto first = u.firstNonEmpty();
        if (u.host == QLatin1StringView("groups") || u.host == QLatin1StringView("group")) {
            if (const auto id = linkIdOf(first))
                return GroupLink{*id, candidate};
        } else if (u.host == QLatin1StringView("group-invites") || u.host == QLatin1StringView("group-invite")) {
            if (DeepLinkService::isSafeCode(first))
                return GroupLink{0, *first};
        } else if (u.host == QLatin1StringView("invite") && u.nonEmpty.size() >= 2
                   && u.nonEmpty.at(0).compare(u"group", Qt::CaseInsensitive) == 0 && DeepLinkService::isSafeCode(u.nonEmpty.at(1))) {
            return GroupLink{0, u.nonEmpty.at(1)};
        }
    }
    if (const auto id = linkIdOf(u.after(QLatin1StringView("groups"), QLatin1StringView("group"))))
        return GroupLink{*id, candidate};
    if (const auto code = u.after(QLatin1StringView("group-invites"), QLatin1StringView("group-invite")); DeepLinkService::isSafeCode(code))
        return GroupLink{0, *code};
    if (const qsizetype i = u.lower.indexOf(QStringLiteral("invite"));
        i >= 0 && i + 2 < u.segments.size() && u.lower.at(i + 1) == QLatin1StringView("group") && DeepLinkService::isSafeCode(u.segments.at(i + 2)))
        return GroupLink{0, u.segments.at(i + 2)};
    return std::nullopt;
}

std::optional<qint64> DeepLinkService::parseEventId(const LinkUri &u)
{
    return isAuthCallbackUri(u) ? std::nullopt : DeepLinkForms::eventUri(u);
}

std::optional<qint64> DeepLinkForms::eventUri(const LinkUri &u)
{
    if (const auto id = u.idValue({"event_id"}))
        return id;
    const bool appEvent = u.app() && (u.host == QLatin1StringView("events") || u.host == QLatin1StringView("event"));
    if (appEvent || u.lower.contains(QLatin1StringView("events")) || u.lower.contains(QLatin1StringView("event"))) {
        if (const auto id = u.idValue({"id"}))
            return id;
    }
    if (appEvent) {
        if (const auto id = linkIdOf(u.firstNonEmpty()))
            return id;
    }
    return linkIdOf(u.after(QLatin1StringView("events"), QLatin1StringView("event")));
}

std::optional<qint64> DeepLinkService::parseAcademyId(const LinkUri &u)
{
    if (isAuthCallbackUri(u))
        return std::nullopt;
    const QString text = u.text;
    if (VoiceChannelInvite::tryParse(text) || parseTeachingLinkFromString(text))
        return std::nullopt;
    return DeepLinkForms::academyUri(u);
}

std::optional<qint64> DeepLinkForms::academyUri(const LinkUri &u)
{
    if (const auto id = u.idValue({"academy_id"}))
        return id;
    if (u.app() && (u.host == QLatin1StringView("academy") || u.host == QLatin1StringView("academies"))) {
        if (const auto id = linkIdOf(u.firstNonEmpty()))
            return id;
    }
    qsizetype i = u.lower.indexOf(QStringLiteral("academies"));
    if (i < 0)
        i = u.lower.indexOf(QStringLiteral("academy"));
    if (i < 0 || i + 1 >= u.segments.size())
        return std::nullopt;
    if (i + 2 < u.lower.size()) {
        static const QStringList deeper{QStringLiteral("channels"), QStringLiteral("channel"), QStringLiteral("gradebook"),
                                        QStringLiteral("teaching"), QStringLiteral("feedback")};
        if (deeper.contains(u.lower.at(i + 2)))
            return std::nullopt;
    }
    return StrictId::positive(u.segments.at(i + 1));
}

// Each kind below is asked only after every kind before it gave nothing, so the readers run
// without their own precedence checks.
ParsedLink DeepLinkService::classifyUri(const LinkUri &u)
{
    return DeepLinkForms::classifyUri(u, DeepLinkForms::prepared(u.text));
}

ParsedLink DeepLinkForms::classifyUri(const LinkUri &u, const QString &text)
{
    ParsedLink out;
    if (DeepLinkService::isAuthCallbackUri(u)) {
        out.kind = ParsedLink::Kind::signInCallback;
        return out;
    }
    const LinkWords words(text);
    if (leadingKind(text, words, out))
        return out;
    if (const auto group = DeepLinkForms::groupUri(u)) {
        out.kind = ParsedLink::Kind::group;
        out.group = *group;
    } else if (const auto gift = DeepLinkForms::giftUri(u); gift && !gift->isEmpty()) {
        out.kind = ParsedLink::Kind::gift;
        out.code = *gift;
    } else if (const auto event = DeepLinkForms::eventUri(u)) {
        out.kind = ParsedLink::Kind::event;
        out.id = *event;
    } else if (const auto code = DeepLinkService::isSafeCode(DeepLinkService::cleanNonEmpty(u.value({"invite_code", "invite"}))) && !DeepLinkForms::userInviteUri(u)
                                     ? DeepLinkForms::inviteUri(u)
                                     : std::nullopt;
               code && !code->isEmpty()) {
        out.kind = ParsedLink::Kind::academyInvite;
        out.code = *code;
    } else if (const auto academy = DeepLinkForms::academyUri(u)) {
        out.kind = ParsedLink::Kind::academy;
        out.id = *academy;
    } else if (const auto channel = words.channelOrMention ? DeepLinkForms::channel(text) : std::nullopt) {
        out.kind = ParsedLink::Kind::channel;
        out.id = *channel;
    } else if (const auto user = DeepLinkForms::userInviteUri(u)) {
        out.kind = ParsedLink::Kind::userInvite;
        out.code = *user;
    } else if (const auto code = DeepLinkForms::inviteUri(u)) {
        out.kind = ParsedLink::Kind::academyInvite;
        out.code = *code;
    }
    return out;
}

namespace {
// classifyText on text already prepared; `uriKnownAbsent` when it reads as no link with a
// scheme, so the readers skip that reading.
ParsedLink classifyPreparedText(const QString &text, bool uriKnownAbsent)
{
    using namespace DeepLinkForms;
    ParsedLink out;
    if (text.isEmpty())
        return out;
    // Without "/", ":" or "<" only a bare hub word ("homework", "teaching?tab=review") is a link.
    if (!text.contains(u'/') && !text.contains(u':') && !text.contains(u'<')) {
        // Without those only the bare form is left, which begins the text with a hub word; no
        // letter beyond ASCII reads as the first letter of one.
        const char16_t first = text.front().unicode() | 0x20;
        if (first != u't' && first != u'g' && first != u'h' && first != u'a' && first != u'l')
            return out;
        // Every hub form holds one of the teaching words; most chat lines hold none.
        const LinkWords plain(text);
        if (!plain.teaching && !plain.foldedLetter)
            return out;
        if (const auto teaching = DeepLinkForms::teaching(text)) {
            out.kind = ParsedLink::Kind::teaching;
            out.teaching = *teaching;
        }
        return out;
    }
    const LinkWords words(text);
    if (leadingKind(text, words, out))
        return out;
    if (const auto group = words.group ? groupText(text, uriKnownAbsent, true) : std::nullopt) {
        out.kind = ParsedLink::Kind::group;
        out.group = *group;
    } else if (const auto gift = words.gift ? giftText(text, uriKnownAbsent, true) : std::nullopt) {
        out.kind = ParsedLink::Kind::gift;
        out.code = *gift;
    } else if (const auto event = words.event ? eventText(text, uriKnownAbsent, true) : std::nullopt) {
        out.kind = ParsedLink::Kind::event;
        out.id = *event;
    } else if (const auto academy = words.academy ? DeepLinkForms::academyText(text, uriKnownAbsent) : std::nullopt) {
        out.kind = ParsedLink::Kind::academy;
        out.id = *academy;
    } else if (const auto channel = words.channelOrMention ? DeepLinkForms::channel(text) : std::nullopt) {
        out.kind = ParsedLink::Kind::channel;
        out.id = *channel;
    } else if (const auto user = words.join ? userInviteText(text, uriKnownAbsent, true) : std::nullopt) {
        out.kind = ParsedLink::Kind::userInvite;
        out.code = *user;
    } else if (const auto code = words.invite ? DeepLinkForms::inviteText(text, uriKnownAbsent) : std::nullopt) {
        out.kind = ParsedLink::Kind::academyInvite;
        out.code = *code;
    }
    return out;
}
} // namespace

ParsedLink DeepLinkService::classifyText(const QString &raw)
{
    return classifyPreparedText(DeepLinkForms::prepared(raw), false);
}

ParsedLink DeepLinkService::classify(const QString &text)
{
    // Prepared once: the text has no scheme when the prepared text has none, and every reader
    // after that prepares it again only by trimming, which changes no reading of a scheme.
    const QString prepared = DeepLinkForms::prepared(text);
    if (const std::optional<LinkUri> uri = LinkUri::parse(prepared))
        // Read from prepared text, the link's text is prepared already (its browser form only
        // turns "\\" into "/").
        return DeepLinkForms::classifyUri(*uri, uri->text);
    return classifyPreparedText(prepared, true);
}
