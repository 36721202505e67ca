#include "services/twemoji_service.h"

#include "l10n/app_localizations.h"
#include "models/custom_emoji.h"
#include "services/twemoji_catalogue_data.h"
#include "utils/markup/quick_emoji_shortcuts.h"

#include <algorithm>

namespace {

QString twemojiFromUtf8(const char8_t *text)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text));
}

struct TwemojiTables {
    QList<TwemojiItem> storage; // never resized after building: the pointers below stay valid
    QList<TwemojiService::Category> categories;
    QList<const TwemojiItem *> all;
    QList<std::pair<QString, QString>> aliases;
    QHash<QString, QString> aliasEmoji; // lower-cased alias -> emoji
    QHash<QString, const TwemojiItem *> itemByEmoji;
    QHash<QString, const TwemojiItem *> itemByName;
    QHash<QString, QString> preferredSlugByEmoji;

    TwemojiTables()
    {
        qsizetype count = 0;
        for (const auto &category : TwemojiCatalogueData::categories())
            count += qsizetype(category.rows.size());
        storage.reserve(count);
        for (const auto &category : TwemojiCatalogueData::categories()) {
            QList<const TwemojiItem *> items;
            for (const auto &row : category.rows) {
                TwemojiItem item;
                item.emoji = twemojiFromUtf8(row.emoji);
                item.name = QString::fromUtf8(row.name);
                item.keywords = QString::fromUtf8(row.keywords).split(u',', Qt::SkipEmptyParts);
                storage.append(item);
                items.append(&storage.last());
            }
            categories.append({QString::fromUtf8(category.name), items});
            all.append(items);
        }
        for (const QuickEmojiShortcuts::Entry &alias : QuickEmojiShortcuts::all()) {
            aliases.append({alias.name, alias.emoji});
            aliasEmoji.insert(alias.name, alias.emoji);
        }
        // Every index keeps the first entry of a key.
        for (const TwemojiItem *item : all) {
            itemByEmoji.insert(item->emoji, item);
            const QString normalized = TwemojiService::normalizeEmoji(item->emoji);
            if (!itemByEmoji.contains(normalized))
                itemByEmoji.insert(normalized, item);
        }
        for (const auto &[alias, emoji] : aliases) {
            const TwemojiItem *item = itemByEmoji.value(emoji, itemByEmoji.value(TwemojiService::normalizeEmoji(emoji)));
            if (item && !itemByName.contains(alias.toLower()))
                itemByName.insert(alias.toLower(), item);
        }
        for (const TwemojiItem *item : all) {
            const QString slug = TwemojiService::slugifyName(item->name);
            if (!itemByName.contains(slug))
                itemByName.insert(slug, item);
        }
        for (const TwemojiItem *item : all)
            for (const QString &keyword : item->keywords)
                if (!itemByName.contains(keyword.toLower()))
                    itemByName.insert(keyword.toLower(), item);

        static const QRegularExpression wordSlug(QStringLiteral("^[a-z][a-z0-9_]*$"));
        for (const auto &[alias, emoji] : aliases) {
            const QString key = TwemojiService::normalizeEmoji(emoji);
            if (wordSlug.match(alias).hasMatch() && !preferredSlugByEmoji.contains(key))
                preferredSlugByEmoji.insert(key, alias);
        }
        for (const auto &[alias, emoji] : aliases) {
            const QString key = TwemojiService::normalizeEmoji(emoji);
            if (!preferredSlugByEmoji.contains(key))
                preferredSlugByEmoji.insert(key, alias);
        }
        for (const TwemojiItem *item : all) {
            const QString key = TwemojiService::normalizeEmoji(item->emoji);
            if (!preferredSlugByEmoji.contains(key))
                preferredSlugByEmoji.insert(key, TwemojiService::slugifyName(item->name));
        }
    }
};

const TwemojiTables &twemojiTables()
{
    static const TwemojiTables tables;
    return tables;
}

QHash<QString, QList<const TwemojiItem *>> &twemojiSearchCache()
{
    static QHash<QString, QList<const TwemojiItem *>> cache;
    return cache;
}

QHash<QString, std::optional<QStringList>> &twemojiOnlyCache()
{
    static QHash<QString, std::optional<QStringList>> cache;
    return cache;
}

bool twemojiIsSpace(QChar c)
{
    return c.isSpace() || c.unicode() == 0xFEFF;
}

bool twemojiIsShortcodeShaped(const QString &text)
{
    return text.size() >= 3 && text.startsWith(u':') && text.endsWith(u':');
}

struct TwemojiSpan {
    qsizetype start;
    qsizetype end;
};

bool twemojiOverlapsAny(const QList<TwemojiSpan> &spans, qsizetype start, qsizetype end)
{
    return std::any_of(spans.begin(), spans.end(), [&](const TwemojiSpan &s) { return start < s.end && s.start < end; });
}

} // namespace

QString TwemojiItem::localizedName() const
{
    return AppLocalizations::current().emojiLabel(name);
}

bool TwemojiItem::matches(const QString &query) const
{
    return matches(query, AppLocalizations::current());
}

bool TwemojiItem::matches(const QString &query, const AppLocalizations &labels) const
{
    if (emoji == query)
        return true;
    if (TwemojiService::normalizeSearch(labels.emojiLabel(name)).contains(query))
        return true;
    if (TwemojiService::normalizeSearch(name).contains(query))
        return true;
    return std::any_of(keywords.begin(), keywords.end(),
                       [&](const QString &k) { return TwemojiService::normalizeSearch(k).contains(query); });
}

const QList<TwemojiService::Category> &TwemojiService::categories()
{
    return twemojiTables().categories;
}

const QList<const TwemojiItem *> &TwemojiService::all()
{
    return twemojiTables().all;
}

const QList<std::pair<QString, QString>> &TwemojiService::shortcodeAliases()
{
    return twemojiTables().aliases;
}

QString TwemojiService::trimmed(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && twemojiIsSpace(text.at(start)))
        ++start;
    while (end > start && twemojiIsSpace(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

bool TwemojiService::isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), twemojiIsSpace);
}

QString TwemojiService::normalizeEmoji(const QString &text)
{
    QString out = trimmed(text);
    out.remove(QChar(0xFE0F));
    return out;
}

const TwemojiItem *TwemojiService::findByEmoji(const QString &text)
{
    const QString t = trimmed(text);
    if (t.isEmpty())
        return nullptr;
    const auto &index = twemojiTables().itemByEmoji;
    if (const auto it = index.constFind(t); it != index.constEnd())
        return it.value();
    return index.value(normalizeEmoji(t), nullptr);
}

const TwemojiItem *TwemojiService::findByName(const QString &text)
{
    QString key = text;
    key.remove(u':');
    key = trimmed(key).toLower();
    if (key.isEmpty())
        return nullptr;
    return twemojiTables().itemByName.value(key, nullptr);
}

QString TwemojiService::slugifyName(const QString &name)
{
    static const QRegularExpression nonAlnum(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression edgeUnderscores(QStringLiteral("^_+|_+$"));
    QString slug = name.toLower().replace(u'&', QStringLiteral(" and "));
    slug.replace(nonAlnum, QStringLiteral("_"));
    slug.remove(edgeUnderscores);
    return slug.isEmpty() ? QStringLiteral("emoji") : slug;
}

QString TwemojiService::humanizeSlug(const QString &slug)
{
    QStringList parts = slug.split(u'_', Qt::SkipEmptyParts);
    for (QString &part : parts)
        part[0] = part.at(0).toUpper();
    return parts.join(u' ');
}

QString TwemojiService::shortcodeSlugFor(const QString &text)
{
    const QString t = trimmed(text);
    if (const auto tag = CustomEmoji::tryParseTag(t))
        return tag->name;
    if (twemojiIsShortcodeShaped(t)) {
        const QString inner = trimmed(t.mid(1, t.size() - 2));
        const auto &tables = twemojiTables();
        if (const auto it = tables.aliasEmoji.constFind(inner.toLower()); it != tables.aliasEmoji.constEnd())
            return tables.preferredSlugByEmoji.value(normalizeEmoji(it.value()), inner.toLower());
        return inner;
    }
    const auto &preferred = twemojiTables().preferredSlugByEmoji;
    if (const auto it = preferred.constFind(normalizeEmoji(t)); it != preferred.constEnd())
        return it.value();
    if (t.isEmpty())
        return QStringLiteral("emoji");
    QStringList points;
    for (const char32_t cp : t.toUcs4())
        if (cp != 0xFE0F)
            points.append(QString::number(quint32(cp), 16));
    return points.isEmpty() ? QStringLiteral("emoji") : QStringLiteral("u_") + points.join(u'_');
}

QString TwemojiService::displayNameFor(const QString &text)
{
    const QString t = trimmed(text);
    if (const auto tag = CustomEmoji::tryParseTag(t))
        return tag->name;
    const TwemojiItem *item = findByEmoji(t);
    if (!item && twemojiIsShortcodeShaped(t))
        item = findByName(t);
    if (item)
        return AppLocalizations::current().emojiLabel(item->name);
    return humanizeSlug(shortcodeSlugFor(t));
}

QString TwemojiService::normalizeSearch(const QString &text)
{
    static const QRegularExpression apostrophes(QStringLiteral("[\u2019\u2018\u02BB\u02BC]"));
    QString out = trimmed(text).toLower();
    out.replace(QChar(0x0451), QChar(0x0435));
    if (out.contains(QChar(0x2019)) || out.contains(QChar(0x2018)) || out.contains(QChar(0x02BB)) || out.contains(QChar(0x02BC)))
        out.replace(apostrophes, QStringLiteral("'"));
    return out;
}

namespace {

// Every item's label, name and keywords normalized once per language; search reads these.
struct TwemojiSearchTexts {
    QString label;
    QString name;
    QStringList keywords;
};

const QList<TwemojiSearchTexts> &twemojiSearchTexts(const AppLocalizations &labels)
{
    static QHash<QString, QList<TwemojiSearchTexts>> byLocale;
    auto it = byLocale.find(labels.localeName());
    if (it == byLocale.end()) {
        QList<TwemojiSearchTexts> texts;
        for (const TwemojiItem *item : TwemojiService::all()) {
            TwemojiSearchTexts t{TwemojiService::normalizeSearch(labels.emojiLabel(item->name)),
                                 TwemojiService::normalizeSearch(item->name), {}};
            for (const QString &keyword : item->keywords)
                t.keywords.append(TwemojiService::normalizeSearch(keyword));
            texts.append(t);
        }
        it = byLocale.insert(labels.localeName(), texts);
    }
    return it.value();
}

} // namespace

QList<const TwemojiItem *> TwemojiService::search(const QString &query)
{
    const QString q = normalizeSearch(query);
    if (q.isEmpty())
        return all();
    const AppLocalizations labels = AppLocalizations::current();
    const QString key = labels.localeName() + u':' + q;
    auto &cache = twemojiSearchCache();
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return it.value();
    QList<const TwemojiItem *> found;
    const QList<TwemojiSearchTexts> &texts = twemojiSearchTexts(labels);
    const QList<const TwemojiItem *> &items = all();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const TwemojiSearchTexts &t = texts[i];
        if (items[i]->emoji == q || t.label.contains(q) || t.name.contains(q)
            || std::any_of(t.keywords.begin(), t.keywords.end(), [&](const QString &k) { return k.contains(q); }))
            found.append(items[i]);
    }
    if (cache.size() > searchCacheLimit)
        cache.clear();
    cache.insert(key, found);
    return found;
}

const QRegularExpression &TwemojiService::emojiRegex()
{
    // Bases: a flag pair, a subdivision flag, the supplementary emoji planes, the listed BMP
    // symbols, a keycap. Then modifiers (variation selectors, skin tones) and U+200D joins.
    static const QString bmp = QStringLiteral(
        "[\\x{00A9}\\x{00AE}\\x{2122}\\x{2600}-\\x{27BF}\\x{2B50}\\x{2B55}\\x{203C}\\x{2049}\\x{2139}"
        "\\x{2194}-\\x{2199}\\x{21A9}-\\x{21AA}\\x{231A}\\x{231B}\\x{2328}\\x{23CF}\\x{23E9}-\\x{23F3}"
        "\\x{23F8}-\\x{23FA}\\x{24C2}\\x{25AA}\\x{25AB}\\x{25B6}\\x{25C0}\\x{25FB}-\\x{25FE}\\x{2934}"
        "\\x{2935}\\x{2B05}-\\x{2B07}\\x{2B1B}\\x{2B1C}\\x{3030}\\x{303D}\\x{3297}\\x{3299}]");
    static const QString flag = QStringLiteral("[\\x{1F1E6}-\\x{1F1FF}]{2}");
    static const QString subdivision = QStringLiteral("\\x{1F3F4}[\\x{E0020}-\\x{E007E}]+\\x{E007F}");
    static const QString plane = QStringLiteral("[\\x{1F000}-\\x{1FBFF}]");
    static const QString keycap = QStringLiteral("[0-9#*]\\x{FE0F}?\\x{20E3}");
    static const QString modifiers = QStringLiteral("(?:[\\x{FE0E}\\x{FE0F}]|[\\x{1F3FB}-\\x{1F3FF}])*");
    static const QRegularExpression pattern(
        QStringLiteral("(?:") + flag + u'|' + subdivision + u'|' + plane + u'|' + bmp + u'|' + keycap + u')' + modifiers
        + QStringLiteral("(?:\\x{200D}(?:") + flag + u'|' + subdivision + u'|' + plane + u'|' + bmp + u')' + modifiers
        + QStringLiteral(")*"));
    return pattern;
}

void TwemojiService::cacheOnlyEmojis(const QString &text, const std::optional<QStringList> &result)
{
    auto &cache = twemojiOnlyCache();
    if (cache.size() > onlyEmojisCacheLimit)
        cache.clear();
    cache.insert(text, result);
}

std::optional<QStringList> TwemojiService::getOnlyEmojis(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const auto &cache = twemojiOnlyCache();
    if (const auto it = cache.constFind(text); it != cache.constEnd()) {
        if (it.value() && it.value()->size() <= onlyEmojisMaxCount)
            return it.value();
        return std::nullopt;
    }
    const QString t = trimmed(text);
    if (t.isEmpty() || t.size() > onlyEmojisMaxLength) {
        cacheOnlyEmojis(text, std::nullopt);
        return std::nullopt;
    }

    static const QRegularExpression tagPattern(QStringLiteral("<(a)?:([a-zA-Z0-9_]{2,32}):(\\d+)(?:\\|([^>\\r\\n]+))?>"));
    static const QRegularExpression shortcodePattern(QStringLiteral(":([a-zA-Z0-9_\\-+]{1,32}):"));
    const auto &aliases = twemojiTables().aliasEmoji;

    QList<TwemojiSpan> spans;
    for (auto it = tagPattern.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        if (CustomEmoji::tryParseTag(m.capturedView()))
            spans.append({m.capturedStart(), m.capturedEnd()});
    }
    for (auto it = emojiRegex().globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedLength() > 0 && !twemojiOverlapsAny(spans, m.capturedStart(), m.capturedEnd()))
            spans.append({m.capturedStart(), m.capturedEnd()});
    }
    for (auto it = shortcodePattern.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        if (aliases.contains(m.captured(1).toLower()) && !twemojiOverlapsAny(spans, m.capturedStart(), m.capturedEnd()))
            spans.append({m.capturedStart(), m.capturedEnd()});
    }
    if (spans.isEmpty()) {
        cacheOnlyEmojis(text, std::nullopt);
        return std::nullopt;
    }
    std::sort(spans.begin(), spans.end(), [](const TwemojiSpan &a, const TwemojiSpan &b) { return a.start < b.start; });
    QStringList result;
    qsizetype cursor = 0;
    for (const TwemojiSpan &span : spans) {
        if (cursor < span.start && !isBlank(QStringView(t).mid(cursor, span.start - cursor))) {
            cacheOnlyEmojis(text, std::nullopt);
            return std::nullopt;
        }
        result.append(t.mid(span.start, span.end - span.start));
        cursor = span.end;
    }
    if (!isBlank(QStringView(t).mid(cursor))) {
        cacheOnlyEmojis(text, std::nullopt);
        return std::nullopt;
    }
    cacheOnlyEmojis(text, result);
    if (result.size() > onlyEmojisMaxCount)
        return std::nullopt;
    return result;
}

void TwemojiService::clearCaches()
{
    twemojiSearchCache().clear();
    twemojiOnlyCache().clear();
}

int TwemojiService::searchCacheSize()
{
    return int(twemojiSearchCache().size());
}

int TwemojiService::onlyEmojisCacheSize()
{
    return int(twemojiOnlyCache().size());
}
