#pragma once

#include "korvel_app_export.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class AppLocalizations;

// One emoji of the built-in catalogue; built once and shared, never changed.
struct KORVEL_APP_EXPORT TwemojiItem {
    QString emoji;
    QString name;
    QStringList keywords;

    // The label of `name` in the current language.
    QString localizedName() const;
    // `query` is already normalized (TwemojiService::normalizeSearch).
    bool matches(const QString &query) const;
    bool matches(const QString &query, const AppLocalizations &labels) const;
};

// The built-in emoji catalogue: 267 emoji in 7 categories, 40 shortcode aliases, the lookups
// by character, name and slug, search in the user's language and the emoji-only test of texts.
// Static and UI-thread only; tables and indexes are built on first use and never change.
class KORVEL_APP_EXPORT TwemojiService {
public:
    using Category = std::pair<QString, QList<const TwemojiItem *>>;

    static const QList<Category> &categories();
    static const QList<const TwemojiItem *> &all();
    // Alias name -> emoji, in table order.
    static const QList<std::pair<QString, QString>> &shortcodeAliases();

    static const TwemojiItem *findByEmoji(const QString &text);
    static QString normalizeEmoji(const QString &text);
    static const TwemojiItem *findByName(const QString &text);
    static QString shortcodeSlugFor(const QString &text);
    static QString shortcodeFor(const QString &text) { return u':' + shortcodeSlugFor(text) + u':'; }
    static QString slugifyName(const QString &name);
    static QString humanizeSlug(const QString &slug);
    static QString displayNameFor(const QString &text);

    // Trimmed, lower-cased, "ё" as "е", typographic apostrophes as "'".
    static QString normalizeSearch(const QString &text);
    static QList<const TwemojiItem *> search(const QString &query);
    // The emoji of a text made of 1 to 10 emoji (Unicode, custom tags, alias shortcodes) and
    // white space; none otherwise.
    static std::optional<QStringList> getOnlyEmojis(const QString &text);
    // One Unicode emoji, as code-point ranges (QRegularExpression is PCRE2 over code points).
    static const QRegularExpression &emojiRegex();

    // Trimming as the rest of the client trims: Unicode white space and U+FEFF at both ends.
    static QString trimmed(const QString &text);
    static bool isBlank(QStringView text);

    // For tests and benches: empties both caches.
    static void clearCaches();
    static int searchCacheSize();
    static int onlyEmojisCacheSize();

    static constexpr int searchCacheLimit = 80;
    static constexpr int onlyEmojisCacheLimit = 200;
    static constexpr int onlyEmojisMaxLength = 600;
    static constexpr int onlyEmojisMaxCount = 10;

private:
    static void cacheOnlyEmojis(const QString &text, const std::optional<QStringList> &result);
};
