#include "utils/markup/message_formatter.h"

#include "l10n/app_localizations.h"
#include "services/twemoji_service.h"
#include "utils/app_date_time.h"
#include "utils/markup/in_app_link.h"
#include "utils/markup/markdown_code_ranges.h"
#include "utils/markup/markup_emoji.h"
#include "utils/markup/markup_name_maps.h"
#include "utils/markup/markup_patterns.h"
#include "utils/markup/markup_rewrite_steps.h"
#include "utils/markup/markup_rewrite_text.h"
#include "utils/markup/markup_sigil_scan.h"
#include "utils/markup/mention_format_cache.h"
#include "utils/strict_id.h"

#include <QHash>
#include <QRegularExpression>
#include <exception>
#include <functional>

namespace {

const QRegularExpression &formatterCachedNameRegex(BoundedLinkedMap<quint64, QRegularExpression> &cache, quint64 key,
                                          const std::function<QRegularExpression()> &build, qsizetype bound)
{
    if (const QRegularExpression *hit = cache.find(key))
        return *hit;
    cache.putBounded(key, build(), bound);
    return *cache.find(key);
}

const MarkupNameMaps &formatterNameMaps(quint64 key, const MessageFormatContext &context)
{
    BoundedLinkedMap<quint64, MarkupNameMaps> &cache = MentionFormatCache::nameMaps();
    if (const MarkupNameMaps *hit = cache.find(key))
        return *hit;
    cache.putBounded(key, MarkupNameMaps::build(context), MentionFormatCache::kRegexBound);
    return *cache.find(key);
}

bool formatterHasQuickTrigger(const QString &content, bool withEvents)
{
    // One pass: a one-character trigger answers at once; the longer ones all hold "<" or "/", so
    // only a text with one of those is searched for them. Most messages hold none and leave here.
    bool longCandidate = false;
    for (QChar c : content) {
        switch (c.unicode()) {
        case u'@':
        case u'#':
        case u'~':
        case u'$':
            return true;
        case u'!':
            if (withEvents)
                return true;
            break;
        case u'<':
        case u'/':
            longCandidate = true;
            break;
        default:
            break;
        }
    }
    if (!longCandidate)
        return false;
    static const QLatin1StringView triggers[] = {
        QLatin1StringView("<t:"),     QLatin1StringView("<time:"),    QLatin1StringView("msg://"),
        QLatin1StringView("post://"), QLatin1StringView("channels/"), QLatin1StringView("<event:"),
        QLatin1StringView("event://"),
    };
    for (const QLatin1StringView trigger : triggers)
        if (content.contains(trigger))
            return true;
    return false;
}

QStringList formatterKnownMentionNames(const MessageFormatContext &context)
{
    QStringList names{QStringLiteral("everyone"), QStringLiteral("here")};
    for (const Member &member : context.members) {
        names << member.nickname << member.effectiveName();
        if (member.user)
            names << member.user->displayName << member.user->username;
    }
    if (context.roles)
        for (const Role &role : *context.roles)
            names << role.name;
    for (const MarkupGroup &group : context.groups)
        names << group.name << group.slug;
    if (context.authorMember)
        names << context.authorMember->nickname << context.authorMember->effectiveName();
    for (const std::optional<User> &user : {context.authorUser, context.currentUser})
        if (user)
            names << user->displayName << user->effectiveName() << user->username;
    for (QString &name : names)
        name = InAppLink::sanitizeUtf16(name);
    return names;
}

// The author's and reader's names join the candidate key for the name expression: they are
// part of it but not of the key, so two authors in one channel would otherwise share one.
quint64 formatterNameRegexKey(quint64 candidateKey, const MessageFormatContext &context)
{
    quint64 h = candidateKey;
    auto add = [&h](const QString &s) { h = h * 31u + MentionFormatCache::hashText(s); };
    if (context.authorMember) {
        add(context.authorMember->nickname);
        add(context.authorMember->effectiveName());
    }
    for (const std::optional<User> &user : {context.authorUser, context.currentUser}) {
        h = h * 31u + (user ? 1u : 0u);
        if (user) {
            add(user->displayName);
            add(user->effectiveName());
            add(user->username);
        }
    }
    return h;
}

QString formatterTimeOfDayStyle(const QString &written, bool hasPrefix)
{
    const QString lower = written.toLower();
    if (hasPrefix || lower == QLatin1StringView("daily") || lower == QLatin1StringView("recurring")
        || lower == QLatin1StringView("d") || lower == QLatin1StringView("r"))
        return QStringLiteral("daily");
    return written.isEmpty() ? QStringLiteral("t") : written;
}

// The steps run in the markup's recognition order. The sigil steps ("#", "@", "!") run only
// where the scan finds a place they could match, and from there on; the scan is taken again
// only after a step changed the text.
QString formatterFormatMentionsUnsafe(const QString &content, const MessageFormatContext &context)
{
    // A warm chat's common case: this frame's key is memoized and the content was formatted
    // before, so one lookup answers without scanning the text. Only formatted contents are
    // stored, so a content without triggers misses here and leaves below.
    std::optional<quint64> contentHash;
    if (const std::optional<quint64> memoKey = MentionFormatCache::memoizedCandidateKey(context)) {
        contentHash = MentionFormatCache::hashText(content);
        if (const QString *hit = MentionFormatCache::formatted().find({context.messageId, *contentHash, *memoKey}))
            return *hit;
    }
    if (!formatterHasQuickTrigger(content, !context.events.isEmpty()))
        return content;
    const quint64 key = MentionFormatCache::computeCandidateKey(context);
    const FormattedContentKey cacheKey{context.messageId, contentHash ? *contentHash : MentionFormatCache::hashText(content), key};
    if (const QString *hit = MentionFormatCache::formatted().find(cacheKey))
        return *hit;

    MarkupRewriteText text(content, MarkdownCodeRanges::find(content));
    const AppLocalizations l10n = AppLocalizations::current();
    const MarkupNameMaps &maps = formatterNameMaps(key, context);
    std::optional<MarkupSigilScan> scan;
    auto sigils = [&]() -> const MarkupSigilScan & {
        if (!scan)
            scan.emplace(text.text());
        return *scan;
    };
    auto step = [&](bool changed) {
        if (changed)
            scan.reset();
    };

    auto channelLink = [&](const QRegularExpressionMatch &m) -> std::optional<QString> {
        const auto id = StrictId::positive(m.capturedView(1));
        if (!id)
            return std::nullopt;
        const auto name = maps.channelNameById.constFind(*id);
        return MarkupRewriteSteps::markdownLink(u'#' + (name != maps.channelNameById.cend() ? *name : QStringLiteral("channel")),
                                                InAppLink::channel(*id));
    };
    if (const qsizetype from = text.indexOf(QLatin1StringView("<#")); from >= 0)
        step(text.replaceAll(MarkupPatterns::channelTag(), channelLink, false, from));
    if (const qsizetype from = sigils().firstBeforeId(u'#'); from >= 0)
        step(text.replaceAll(MarkupPatterns::channelIdHash(), channelLink, false, from));
    if (!maps.channelNameById.isEmpty()) {
        if (const qsizetype from = sigils().firstBeforeId(u'@'); from >= 0) {
            step(text.replaceAll(MarkupPatterns::channelIdAt(), [&](const QRegularExpressionMatch &m) -> std::optional<QString> {
                const auto id = StrictId::positive(m.capturedView(1));
                const auto name = id ? maps.channelNameById.constFind(*id) : maps.channelNameById.cend();
                if (name == maps.channelNameById.cend())
                    return std::nullopt;
                return MarkupRewriteSteps::markdownLink(u'#' + *name, InAppLink::channel(*id));
            }, false, from));
        }
    }
    if (!maps.channelByName.isEmpty()) {
        if (const qsizetype from = sigils().firstBeforeName(u'#', maps.channelNameStarts); from >= 0) {
            const QRegularExpression &re = formatterCachedNameRegex(MentionFormatCache::channelRegexes(), key, [&] {
                QStringList names;
                for (auto it = maps.channelByName.cbegin(); it != maps.channelByName.cend(); ++it)
                    names << InAppLink::sanitizeUtf16(it.key());
                return MarkupPatterns::namePattern(u'#', MarkupPatterns::nameAlternation(names), true);
            }, MentionFormatCache::kRegexBound);
            step(text.replaceAll(re, [&](const QRegularExpressionMatch &m) -> std::optional<QString> {
                const auto channel = maps.channelByName.constFind(m.captured(1).toLower());
                if (channel == maps.channelByName.cend())
                    return std::nullopt;
                return MarkupRewriteSteps::markdownLink(u'#' + channel->name, InAppLink::channel(channel->id));
            }, false, from));
        }
    }
    if (text.contains(QLatin1StringView("<t:")) || text.contains(QLatin1StringView("<time:"))) {
        step(text.replaceAll(MarkupPatterns::timeTag(), [&](const QRegularExpressionMatch &m) -> std::optional<QString> {
            const bool longForm = m.capturedStart(4) >= 0;
            const QString value = longForm ? m.captured(4) : m.captured(2);
            const QString written = longForm ? m.captured(5) : m.captured(3);
            if (!value.contains(u':'))
                return MarkupRewriteSteps::timestampLink(value, written, l10n);
            const QString style = formatterTimeOfDayStyle(written, !longForm && m.capturedStart(1) >= 0);
            return MarkupRewriteSteps::markdownLink(AppDateTime::formatTimeTag(value, style, l10n), InAppLink::timeOfDay(value, style));
        }));
    }
    step(MarkupRewriteSteps::forumPostLinks(text, l10n, false));
    step(MarkupRewriteSteps::messageLinks(text, false));
    if (const qsizetype from = text.indexOf(QLatin1StringView("<event:")); from >= 0) {
        step(text.replaceAll(MarkupPatterns::eventTag(), [&](const QRegularExpressionMatch &m) -> std::optional<QString> {
            const auto id = StrictId::positive(m.capturedView(1));
            if (!id)
                return std::nullopt;
            const auto title = maps.eventTitleById.constFind(*id);
            return MarkupRewriteSteps::markdownLink(QStringLiteral("\U0001F4C5 ") + (title != maps.eventTitleById.cend() ? *title : QStringLiteral("Event")),
                                                    InAppLink::event(*id));
        }, false, from));
    }
    if (!maps.eventByTitle.isEmpty()) {
        if (const qsizetype from = sigils().firstBeforeName(u'!', maps.eventTitleStarts); from >= 0) {
            const QRegularExpression &re = formatterCachedNameRegex(MentionFormatCache::eventRegexes(), key, [&] {
                QStringList titles;
                for (auto it = maps.eventByTitle.cbegin(); it != maps.eventByTitle.cend(); ++it)
                    titles << InAppLink::sanitizeUtf16(it.key());
                return MarkupPatterns::namePattern(u'!', MarkupPatterns::nameAlternation(titles), true);
            }, MentionFormatCache::kRegexBound);
            step(text.replaceAll(re, [&](const QRegularExpressionMatch &m) -> std::optional<QString> {
                const auto event = maps.eventByTitle.constFind(m.captured(1).toLower());
                if (event == maps.eventByTitle.cend() || event->id <= 0)
                    return std::nullopt;
                return MarkupRewriteSteps::markdownLink(QStringLiteral("\U0001F4C5 ") + event->name, InAppLink::event(event->id));
            }, false, from));
        }
    }
    auto mention = [](const QRegularExpressionMatch &m) -> std::optional<QString> {
        const QString name = m.captured(1);
        return MarkupRewriteSteps::markdownLink(u'@' + name, InAppLink::mention(name));
    };
    if (const qsizetype from = sigils().firstBeforeAny(u'@'); from >= 0) {
        const QRegularExpression &known = formatterCachedNameRegex(MentionFormatCache::nameRegexes(), formatterNameRegexKey(key, context), [&] {
            return MarkupPatterns::namePattern(u'@', MarkupPatterns::nameAlternation(formatterKnownMentionNames(context)), false);
        }, MentionFormatCache::kRegexBound);
        step(text.replaceAll(known, mention, false, from));
    }
    if (const qsizetype from = sigils().firstBeforeGenericName(); from >= 0)
        text.replaceAll(MarkupPatterns::genericMention(), mention, false, from);
    MentionFormatCache::formatted().putBounded(cacheKey, text.text(), MentionFormatCache::kFormattedBound);
    return text.text();
}

bool formatterIsEscapableAscii(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x21 && u <= 0x2F) || (u >= 0x3A && u <= 0x40) || (u >= 0x5B && u <= 0x60) || (u >= 0x7B && u <= 0x7E);
}

} // namespace

void MessageFormatter::appendEscapedLabel(QString &out, const QString &label)
{
    // Tags and shortcodes hold "<" or ":"; most labels hold neither and skip the token scan.
    QList<MarkupEmojiToken> keep;
    for (QChar c : label) {
        if (c == u'<' || c == u':') {
            keep = MarkupEmoji::findTokens(label);
            break;
        }
    }
    // Written in place: at most two characters for each one read.
    const qsizetype from = out.size();
    out.resize(from + label.size() * 2);
    char16_t *const begin = reinterpret_cast<char16_t *>(out.data()) + from;
    char16_t *o = begin;
    const char16_t *in = reinterpret_cast<const char16_t *>(label.constData());
    qsizetype k = 0;
    for (qsizetype i = 0; i < label.size();) {
        if (k < keep.size() && keep[k].start == i) {
            for (qsizetype j = i; j < keep[k].end; ++j)
                *o++ = in[j];
            i = keep[k].end;
            ++k;
            continue;
        }
        const QChar c = label[i++];
        if (c == u'\n' || c == u'\r') {
            *o++ = u' ';
            continue;
        }
        if (formatterIsEscapableAscii(c))
            *o++ = u'\\';
        *o++ = c.unicode();
    }
    out.truncate(from + (o - begin));
}

QString MessageFormatter::escapeLabel(const QString &label)
{
    QString out;
    appendEscapedLabel(out, label);
    return out;
}

QString MessageFormatter::formatMentions(const QString &content, const MessageFormatContext &context)
{
    try {
        return formatterFormatMentionsUnsafe(content, context);
    } catch (const std::exception &) {
        return content;
    }
}

bool MessageFormatter::isPlainContent(const QString &sanitized)
{
    static const QRegularExpression markers(
        QStringLiteral("[\\n*_~`#>\\[\\]()@:\\\\]|https?://|korvel://|invites?/|academy/|academies/|events?/|groups?/|group-invites?/"
                       "|[\\x{200D}\\x{20E3}\\x{3030}\\x{303D}\\x{3297}\\x{3299}\\x{FE0F}\\x{2122}-\\x{2B55}]|[\\x{10000}-\\x{10FFFF}]"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // Lone surrogates never reach here (sanitized); pairs are the supplementary range above.
    return !markers.match(sanitized).hasMatch();
}

MessageFormatter::ContentState MessageFormatter::contentState(const QString &rawContent, const MessageFormatContext &context)
{
    ContentState state;
    state.sanitized = InAppLink::sanitizeUtf16(rawContent);
    state.emojiOnly = TwemojiService::getOnlyEmojis(state.sanitized);
    state.formatted = formatMentions(state.sanitized, context);
    state.plain = !state.emojiOnly && state.formatted == state.sanitized && isPlainContent(state.sanitized);
    return state;
}
