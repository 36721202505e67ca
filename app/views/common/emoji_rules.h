#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

// How an emoji input is read: custom tag, picture address, shortcode or Unicode text.
class EmojiRules {
public:
    // "^:?([a-zA-Z0-9_\-+]{1,32}):?$": the lower-cased name, or none.
    static std::optional<QString> shortcodeName(const QString &text);
    // One of the forty built-in shortcodes, or none.
    static std::optional<QString> builtinEmoji(const QString &lowerName);
    // Not empty, parses, http(s), with a host.
    static bool isPictureAddress(const QString &text);
    // Animated pictures decode at full size (0); others at size · dpr rounded up, 24..256.
    static int pictureDecodeWidth(const QString &address, double size, double devicePixelRatio);
    // The label: ":shortcode:" with " · name" when the name says something else.
    static QString unicodeLabel(const QString &shortcodeLabel, const QString &name);
};

// The process-wide cache of Unicode emoji labels: at most 512, least recently used evicted.
class EmojiLabelCache {
public:
    static constexpr int kCapacity = 512;
    using Compute = std::function<QString()>;

    static QString lookup(const QString &locale, const QString &emoji, const QString &shortcode, const Compute &compute);
    static void clear();
    static int size();
};
