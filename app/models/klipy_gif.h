#pragma once

#include "models/ordered_json.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <algorithm>
#include <climits>
#include <optional>

// One GIF from the GIF search service, or one known only by its address (a recent GIF or a
// pasted link). Sending it turns it into an attachment record.
struct KlipyGif {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString previewUrl MEMBER previewUrl CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(int width READ widthInt CONSTANT)
    Q_PROPERTY(int height READ heightInt CONSTANT)

public:
    qint64 id = 0;
    QString slug;
    QString title;
    QString previewUrl;
    QString url; // the main rendition; empty when the service offered none usable
    qint64 width = 0;
    qint64 height = 0;
    qint64 size = 0; // bytes
    std::optional<QString> blurPreview; // Base64, possibly behind a data-URI prefix
    std::optional<QString> searchQuery;

    // Only https renditions with a host and without user information are used.
    static KlipyGif fromJson(const QJsonObject &json, const std::optional<QString> &query = std::nullopt);
    // A record for a bare address; the id is a stable hash of it.
    static KlipyGif fromUrl(const QString &url);

    QString idText() const { return QString::number(id); }
    int widthInt() const { return int(std::clamp<qint64>(width, 0, INT_MAX)); }
    int heightInt() const { return int(std::clamp<qint64>(height, 0, INT_MAX)); }

    // The decoded placeholder image; none when there is none or it does not decode. Decoded once
    // per distinct text (a bounded process-wide cache, UI thread only).
    std::optional<QByteArray> blurPreviewBytes() const;
    // The attachment record a message sends for this GIF.
    OrderedJson toAttachmentMap() const;
};

Q_DECLARE_METATYPE(KlipyGif)
