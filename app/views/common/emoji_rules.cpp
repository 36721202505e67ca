#include "views/common/emoji_rules.h"

#include "utils/markup/quick_emoji_shortcuts.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <list>

std::optional<QString> EmojiRules::shortcodeName(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^:?([a-zA-Z0-9_\\-+]{1,32}):?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLower();
}

std::optional<QString> EmojiRules::builtinEmoji(const QString &lowerName)
{
    return QuickEmojiShortcuts::emojiFor(lowerName);
}

bool EmojiRules::isPictureAddress(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1StringView("https") || scheme == QLatin1StringView("http")) && !url.host().isEmpty();
}

int EmojiRules::pictureDecodeWidth(const QString &address, double size, double devicePixelRatio)
{
    QString clean = address;
    const qsizetype q = clean.indexOf(u'?');
    if (q >= 0)
        clean.truncate(q);
    if (clean.toLower().endsWith(QLatin1StringView(".gif")))
        return 0;
    const double px = std::ceil(size * devicePixelRatio);
    return std::isfinite(px) ? int(std::clamp(px, 24.0, 256.0)) : 24;
}

QString EmojiRules::unicodeLabel(const QString &shortcodeLabel, const QString &name)
{
    QString words = shortcodeLabel;
    words.remove(u':');
    words.replace(u'_', u' ');
    if (!name.isEmpty() && words.toLower() != name.toLower())
        return shortcodeLabel + QStringLiteral(" \u00B7 ") + name;
    return shortcodeLabel;
}

namespace {
struct EmojiLabelLru {
    std::list<std::pair<QString, QString>> entries; // most recent first
    QHash<QString, std::list<std::pair<QString, QString>>::iterator> index;
};

EmojiLabelLru &labelLru()
{
    static EmojiLabelLru lru;
    return lru;
}
} // namespace

QString EmojiLabelCache::lookup(const QString &locale, const QString &emoji, const QString &shortcode, const Compute &compute)
{
    EmojiLabelLru &lru = labelLru();
    const QString key = locale + QChar(0) + emoji + QChar(0) + shortcode;
    const auto hit = lru.index.constFind(key);
    if (hit != lru.index.constEnd()) {
        lru.entries.splice(lru.entries.begin(), lru.entries, *hit);
        return lru.entries.front().second;
    }
    const QString label = compute ? compute() : QString();
    if (int(lru.entries.size()) >= kCapacity) {
        lru.index.remove(lru.entries.back().first);
        lru.entries.pop_back();
    }
    lru.entries.emplace_front(key, label);
    lru.index.insert(key, lru.entries.begin());
    return label;
}

void EmojiLabelCache::clear()
{
    labelLru().entries.clear();
    labelLru().index.clear();
}

int EmojiLabelCache::size()
{
    return int(labelLru().entries.size());
}
