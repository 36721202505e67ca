#include "utils/markup/forum_markup_formatter.h"

#include "utils/app_date_time.h"
#include "utils/markup/in_app_link.h"
#include "utils/markup/markup_patterns.h"
#include "utils/markup/markup_rewrite_steps.h"
#include "utils/markup/markup_rewrite_text.h"
#include "utils/markup/mention_format_cache.h"
#include "utils/strict_id.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <exception>
#include <functional>

namespace {

constexpr auto kForumCaseless = QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption;

const QRegularExpression &forumCodePattern()
{
    static const QRegularExpression re(QStringLiteral("```[\\s\\S]*?```|`[^`\\n]+`"), QRegularExpression::MultilineOption);
    return re;
}

const QRegularExpression &forumLinkAndUrlPattern()
{
    static const QRegularExpression re(QStringLiteral("\\[[^\\]]+\\]\\([^)]+\\)|https?://[^\\s<>\\[\\]()]+"), QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression &forumEveryonePattern()
{
    static const QRegularExpression re(QStringLiteral("(?<![A-Za-z0-9_@\\[])@(everyone|here)(?![A-Za-z0-9_\\-])"), kForumCaseless);
    return re;
}

QRegularExpression forumNamePattern(const QString &lookbehind, QChar sigil, const QString &alternation)
{
    return QRegularExpression(QStringLiteral("(?<![A-Za-z0-9_") + lookbehind + QStringLiteral("])") + QRegularExpression::escape(QString(sigil))
                                  + u'(' + alternation + QStringLiteral(")(?![A-Za-z0-9_\\-])"),
                              kForumCaseless);
}

// The channel names (lower-cased keys, first holder kept) and the mention names of a context,
// in the order the expressions are built from.
struct ForumNameLists {
    QStringList channels;
    QStringList mentions;
};

// The expressions of one set of names, each compiled when first needed.
struct ForumNamePatterns {
    std::optional<QRegularExpression> channels;
    std::optional<QRegularExpression> mentions;
};

struct ForumPatternCache {
    BoundedLinkedMap<quint64, ForumNamePatterns> patterns;
    quint64 compilations = 0;
};

ForumPatternCache &forumPatternCache()
{
    static ForumPatternCache cache;
    return cache;
}

// Mentions: the first holder of a lower-cased name keeps it.
QStringList forumMentionNames(const ForumFormatContext &context)
{
    QStringList names;
    QSet<QString> seen;
    auto add = [&](const QString &raw) {
        const QString name = InAppLink::sanitizeUtf16(raw.trimmed());
        const QString key = name.toLower();
        if (!key.isEmpty() && !seen.contains(key)) {
            seen.insert(key);
            names << name;
        }
    };
    for (const Role &role : context.roles)
        add(role.name);
    for (const MarkupGroup &group : context.groups)
        add(group.slug.trimmed().isEmpty() ? group.name : group.slug);
    for (const Member &member : context.members) {
        add(member.effectiveName());
        if (member.user)
            add(member.user->username);
    }
    return names;
}

// A key of everything the two expressions are built from: equal names give equal keys.
quint64 forumNamesKey(const ForumFormatContext &context)
{
    quint64 h = 17u;
    auto mix = [&h](quint64 v) { h = h * 31u + v; };
    auto text = [&mix](const QString &s) { mix(MentionFormatCache::hashText(s)); };
    mix(quint64(context.channels.size()));
    for (const Channel &channel : context.channels)
        text(channel.name);
    mix(quint64(context.roles.size()));
    for (const Role &role : context.roles)
        text(role.name);
    mix(quint64(context.groups.size()));
    for (const MarkupGroup &group : context.groups) {
        text(group.slug);
        text(group.name);
    }
    mix(quint64(context.members.size()));
    for (const Member &member : context.members) {
        text(member.effectiveName());
        mix(member.user ? 1u : 0u);
        if (member.user)
            text(member.user->username);
    }
    return h;
}

ForumNamePatterns &forumPatternsFor(quint64 key)
{
    ForumPatternCache &cache = forumPatternCache();
    if (ForumNamePatterns *hit = cache.patterns.find(key))
        return *hit;
    cache.patterns.putBounded(key, {}, MentionFormatCache::kRegexBound);
    return *cache.patterns.find(key);
}

const QRegularExpression &forumCompiled(std::optional<QRegularExpression> &slot, const std::function<QRegularExpression()> &build)
{
    if (!slot) {
        slot = build();
        ++forumPatternCache().compilations;
    }
    return *slot;
}

QString forumFormatUnsafe(const QString &content, const ForumFormatContext &context, const AppLocalizations &l10n)
{
    MarkupRewriteText text(content);
    text.protect(forumCodePattern());

    if (text.contains(QLatin1StringView("<t:")) || text.contains(QLatin1StringView("<time:"))) {
        text.replaceAll(MarkupPatterns::timeTag(), [&](const QRegularExpressionMatch &m) -> std::optional<QString> {
            const bool longForm = m.capturedStart(4) >= 0;
            const QString value = longForm ? m.captured(4) : m.captured(2);
            const QString written = longForm ? m.captured(5) : m.captured(3);
            const QString style = written.isEmpty() ? QStringLiteral("f") : written;
            if (!value.contains(u':'))
                return MarkupRewriteSteps::timestampLink(value, written, l10n);
            return MarkupRewriteSteps::markdownLink(AppDateTime::formatTimeTag(value, style, l10n), InAppLink::recurringTime(value, style));
        }, true);
    }
    if (!context.events.isEmpty() && text.contains(QLatin1StringView("<event:"))) {
        QHash<qint64, QString> titles;
        for (const MarkupEvent &event : context.events)
            titles.insert(event.id, event.title);
        text.replaceAll(MarkupPatterns::eventTag(), [&](const QRegularExpressionMatch &m) -> std::optional<QString> {
            const auto id = StrictId::positive(m.capturedView(1));
            if (!id)
                return std::nullopt;
            const auto title = titles.constFind(*id);
            const QString label = title != titles.cend() ? u'!' + *title
                                                          : u'!' + l10n.markupEventWord() + QStringLiteral(" #") + QString::number(*id);
            return MarkupRewriteSteps::markdownLink(label, InAppLink::event(*id));
        }, true);
    }
    MarkupRewriteSteps::forumPostLinks(text, l10n, true);
    MarkupRewriteSteps::messageLinks(text, true);
    text.protect(forumLinkAndUrlPattern());

    QHash<qint64, const Channel *> channelsById;
    QHash<QString, const Channel *> channelsByName;
    for (const Channel &channel : context.channels) {
        channelsById.insert(channel.id, &channel);
        const QString key = channel.name.trimmed().toLower();
        if (!key.isEmpty() && !channelsByName.contains(key))
            channelsByName.insert(key, &channel);
    }
    if (text.contains(QLatin1StringView("<#"))) {
        text.replaceAll(MarkupPatterns::channelTag(), [&](const QRegularExpressionMatch &m) -> std::optional<QString> {
            const auto id = StrictId::positive(m.capturedView(1));
            if (!id)
                return std::nullopt;
            const Channel *channel = channelsById.value(*id);
            return MarkupRewriteSteps::markdownLink(u'#' + (channel ? channel->name : l10n.markupChannelWord().toLower()), InAppLink::channel(*id));
        }, true);
    }
    std::optional<quint64> namesKey;
    auto patterns = [&]() -> ForumNamePatterns & {
        if (!namesKey)
            namesKey = forumNamesKey(context);
        return forumPatternsFor(*namesKey);
    };
    if (text.contains(QLatin1StringView("#")) && !channelsByName.isEmpty()) {
        const QRegularExpression &re = forumCompiled(patterns().channels, [&] {
            QStringList names;
            for (auto it = channelsByName.cbegin(); it != channelsByName.cend(); ++it)
                names << InAppLink::sanitizeUtf16(it.key());
            return forumNamePattern(QStringLiteral("/#\\["), u'#', MarkupPatterns::nameAlternation(names));
        });
        text.replaceAll(re,
                        [&](const QRegularExpressionMatch &m) -> std::optional<QString> {
                            const Channel *channel = channelsByName.value(m.captured(1).toLower());
                            if (!channel)
                                return std::nullopt;
                            return MarkupRewriteSteps::markdownLink(u'#' + channel->name, InAppLink::channel(channel->id));
                        }, true);
    }
    if (text.contains(QLatin1StringView("@"))) {
        auto mention = [](const QRegularExpressionMatch &m) -> std::optional<QString> {
            const QString name = m.captured(1);
            return MarkupRewriteSteps::markdownLink(u'@' + name, InAppLink::mention(name));
        };
        text.replaceAll(forumEveryonePattern(), mention, true);
        if (!context.roles.isEmpty() || !context.groups.isEmpty() || !context.members.isEmpty()) {
            // No names at all compile to an expression that never matches.
            const QRegularExpression &re = forumCompiled(patterns().mentions, [&] {
                const QStringList names = forumMentionNames(context);
                return names.isEmpty() ? QRegularExpression(QStringLiteral("(?!)"))
                                       : forumNamePattern(QStringLiteral("@\\["), u'@', MarkupPatterns::nameAlternation(names));
            });
            text.replaceAll(re, mention, true);
        }
    }
    return text.text();
}

} // namespace

void ForumMarkupFormatter::clearCaches()
{
    forumPatternCache().patterns.clear();
}

quint64 ForumMarkupFormatter::patternCompilations()
{
    return forumPatternCache().compilations;
}

QString ForumMarkupFormatter::format(const QString &content, const ForumFormatContext &context, const AppLocalizations &l10n)
{
    try {
        return forumFormatUnsafe(InAppLink::sanitizeUtf16(content), context, l10n);
    } catch (const std::exception &) {
        return content;
    }
}
