#pragma once

#include "models/custom_emoji.h"

#include <QObject>
#include <functional>
#include <optional>

// What the emoji view reads of the media services: the loaded academy emoji (by id and by name),
// a notification when they change, and the emoji catalogue's names. Until the media services are
// wired in, nothing is loaded and the catalogue knows no names.
class EmojiMediaSource : public QObject {
    Q_OBJECT

public:
    struct CatalogueItem {
        QString emoji;
        QString shortcode;     // without colons
        QString localizedName; // in the current language
    };
    using ById = std::function<std::optional<CustomEmoji>(qint64)>;
    using ByName = std::function<std::optional<CustomEmoji>(const QString &lowerName)>;
    using CatalogueByEmoji = std::function<std::optional<CatalogueItem>(const QString &emoji)>;
    using CatalogueByName = std::function<std::optional<CatalogueItem>(const QString &lowerName)>;

    static EmojiMediaSource &instance();

    void setLoaded(ById byId, ByName byName);
    void setCatalogue(CatalogueByEmoji byEmoji, CatalogueByName byName);
    std::optional<CustomEmoji> emojiById(qint64 id) const { return m_byId ? m_byId(id) : std::nullopt; }
    std::optional<CustomEmoji> emojiByName(const QString &lowerName) const { return m_byName ? m_byName(lowerName) : std::nullopt; }
    std::optional<CatalogueItem> findByEmoji(const QString &emoji) const { return m_catEmoji ? m_catEmoji(emoji) : std::nullopt; }
    std::optional<CatalogueItem> findByName(const QString &name) const { return m_catName ? m_catName(name) : std::nullopt; }

    // The loaded emoji changed.
    void notifyChanged() { emit changed(); }

signals:
    void changed();

private:
    ById m_byId;
    ByName m_byName;
    CatalogueByEmoji m_catEmoji;
    CatalogueByName m_catName;
};
