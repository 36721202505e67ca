#include "views/common/emoji_rules.h"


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
    static const QHash<QString, QString> table = [] {
        const std::pair<const char *, const char32_t *> rows[] = {
            {"smile", U"\U0001F604"},      {"grin", U"\U0001F601"},       {"joy", U"\U0001F602"},
            {"rofl", U"\U0001F923"},       {"heart_eyes", U"\U0001F60D"}, {"star_struck", U"\U0001F929"},
            {"thinking", U"\U0001F914"},   {"eyes", U"\U0001F440"},       {"fire", U"\U0001F525"},
            {"heart", U"\u2764\uFE0F"},    {"sparkles", U"\u2728"},       {"tada", U"\U0001F389"},
            {"party", U"\U0001F973"},      {"thumbsup", U"\U0001F44D"},   {"thumbsdown", U"\U0001F44E"},
            {"clap", U"\U0001F44F"},       {"pray", U"\U0001F64F"},       {"raised_hands", U"\U0001F64C"},
            {"muscle", U"\U0001F4AA"},     {"rocket", U"\U0001F680"},     {"100", U"\U0001F4AF"},
            {"check", U"\u2705"},          {"x", U"\u274C"},              {"cross", U"\u274C"},
            {"warning", U"\u26A0\uFE0F"},  {"skull", U"\U0001F480"},      {"sob", U"\U0001F62D"},
            {"cry", U"\U0001F622"},        {"sunglasses", U"\U0001F60E"}, {"cool", U"\U0001F60E"},
            {"wave", U"\U0001F44B"},       {"ok_hand", U"\U0001F44C"},    {"pin", U"\U0001F4CC"},
            {"memo", U"\U0001F4DD"},       {"books", U"\U0001F4DA"},      {"bulb", U"\U0001F4A1"},
            {"bell", U"\U0001F514"},       {"lock", U"\U0001F512"},       {"crown", U"\U0001F451"},
            {"coffee", U"\u2615"},
        };
        QHash<QString, QString> t;
        for (const auto &[name, emoji] : rows)
            t.insert(QString::fromLatin1(name), QString::fromUcs4(emoji));
        return t;
    }();
    const auto it = table.constFind(lowerName);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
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
