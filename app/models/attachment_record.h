#pragma once

#include "korvel_app_export.h"
#include "models/attachment_category.h"

#include <QJsonValue>
#include <QString>
#include <QVariantMap>
#include <optional>

// One attached file as messages, posts and replies carry it. Readers accept every alternate key
// and number form writers have used; a record without a url is unusable.
struct KORVEL_APP_EXPORT AttachmentRecord {
    QString url;
    QString fileName;
    QString contentType;
    qint64 fileSize = 0;
    std::optional<qint64> width;
    std::optional<qint64> height;
    std::optional<QString> thumbnailUrl;
    std::optional<double> durationSeconds;
    std::optional<QString> heroTag;

    // An object or a bare url text; none when unusable.
    static std::optional<AttachmentRecord> tryFromRaw(const QJsonValue &raw, std::optional<QString> heroTag = std::nullopt);
    // The name a url implies: its last segment without the query, percent-decoded as UTF-8
    // ("+" stays); "attachment" when that is empty; undecoded when decoding fails.
    static QString nameFromUrl(const QString &url);
    // Integer reading of a field: integers as they are, finite reals and numeric texts
    // truncated toward zero; none for anything else.
    static std::optional<qint64> parseInt(const QJsonValue &value);
    static std::optional<double> parseDouble(const QJsonValue &value);
    // A name as shown: bidirectional controls removed, so a name cannot disguise its extension.
    static QString displayName(const QString &name);

    AttachmentCategory category() const { return AttachmentCategories::classify(url, fileName, contentType); }
    // The upper-case extension of the name (else of the url without query); empty without one,
    // where cards show the translated word for "File".
    QString extensionLabel() const;

    bool operator==(const AttachmentRecord &) const = default;
};
