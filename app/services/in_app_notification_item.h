#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

// One in-app notification card. `serial` tells apart two cards that share an id, so a view
// keyed by it rebuilds a replaced card.
struct InAppNotificationItem {
    QString id;
    QString title;
    QString message; // plain preview text
    std::optional<QString> avatarUrl;
    std::optional<QString> fallbackLetter;
    std::optional<int> icon; // glyph code point
    std::optional<QColor> accentColor;
    std::function<void()> onTap;
    quint64 serial = 0;
};
