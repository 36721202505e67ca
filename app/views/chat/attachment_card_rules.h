#pragma once

#include "korvel_app_export.h"
#include "config/app_icon_data.h"
#include "models/attachment_record.h"

#include <QColor>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;

// The decisions every attachment card shares: reading a message's list, hero tags, size,
// duration and progress texts, the card width and the picture decode width.
class KORVEL_APP_EXPORT AttachmentCardRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr int listGap = 6;
    static constexpr int minDecodeWidth = 240;
    static constexpr int maxDecodeWidth = 1280;

    // Empty for 0 or less, else the size in units of 1024 ("1.5 KB").
    Q_INVOKABLE static QString formatBytes(qint64 bytes);
    // The window width minus 84, within 220 and 320.
    Q_INVOKABLE static double responsiveCardWidth(double windowWidth);
    // Rounded to whole seconds (halves away from zero): "1:15", "1:00:00"; empty for a value
    // that is not finite or not above 0.
    Q_INVOKABLE static QString formatDuration(double seconds);
    // The card's label: the upper-case extension, or the translated "File".
    static QString typeLabel(const AttachmentRecord &record, const AppLocalizations &l10n);

    // A hash stable for the life of the process.
    static QString urlHash(const QString &url);
    // prefix + "_att_" + position + "_" + hash of the entry's url text.
    static QString listHeroTag(const QString &prefix, int position, const QJsonValue &entry);
    // "attachment_img_" or "attachment_video_" and the hash, for cards given no tag.
    Q_INVOKABLE static QString fallbackHeroTag(const QString &kind, const QString &url);
    // The usable entries of a list in order, each with its tag; unusable ones keep their position.
    static QList<AttachmentRecord> buildList(const QJsonArray &entries, const QString &prefix);

    // A picture is animated when its url contains ".gif" or its name ends with ".gif".
    Q_INVOKABLE static bool isAnimatedPicture(const QString &url, const QString &fileName);
    // Preview width x pixel ratio within 240 and 1280; 0 (full size) for animated pictures.
    Q_INVOKABLE static int decodeWidth(double previewWidth, double devicePixelRatio, bool animated);
    // Pictures load only from http(s) addresses with a host.
    Q_INVOKABLE static bool isPictureAddress(const QString &url);

    // Percent of a fraction: x 100 held within 0 and 100 and truncated; 0 when not finite.
    static int truncatedPercent(double fraction);
    // Percent of a fraction to the nearest whole number (halves away from zero).
    static int roundedPercent(double fraction);
    // Image pill and audio card: "42% • 4.2 MB" (the size empty before any byte).
    Q_INVOKABLE static QString pillProgressText(double fraction, qint64 receivedBytes);
    // Document and video cards: "Downloading: 42% · 4.2 MB / 10 MB".
    static QString downloadProgressText(double fraction, qint64 receivedBytes, qint64 expectedSize, const AppLocalizations &l10n);
    // "size • status", or the status alone without a size.
    static QString withSize(const QString &sizeLabel, const QString &status);
    // The lightboxes' meta line: "1920 × 1080 • 2 MB", either part alone, or empty.
    Q_INVOKABLE static QString mediaInfoText(qint64 width, qint64 height, qint64 fileSize);
    // The audio card's time: "00:42", or "00:42 / 03:27" once a running time is known.
    Q_INVOKABLE static QString audioTimeText(qint64 positionMs, qint64 durationUs);

    // The document tile: its colour and icon by type label, and the badge's first four
    // user-perceived characters.
    Q_INVOKABLE static QColor fileColor(const QString &typeLabel);
    Q_INVOKABLE static AppIconData fileIcon(const QString &typeLabel);
    Q_INVOKABLE static QString badgeText(const QString &typeLabel);

    // For views (current language).
    enum CardKind { ImageCard, VideoCard, AudioCard, DocumentCard };
    Q_ENUM(CardKind)
    // Maps with url, fileName (shown, bidi controls removed), saveName, contentType, fileSize,
    // width, height (0 when unknown), thumbnailUrl, durationSeconds (0 when unknown),
    // heroTag, category, kind, typeLabel and sizeLabel.
    Q_INVOKABLE static QVariantList buildEntries(const QVariant &entries, const QString &prefix);
    // One record read alone (a staged file, a record handed over); an empty map when unusable.
    Q_INVOKABLE static QVariantMap readEntry(const QVariant &raw);
    static QVariantMap entryMap(const AttachmentRecord &record, const AppLocalizations &l10n);
    Q_INVOKABLE static QString documentStatus(int status, double fraction, qint64 receivedBytes, qint64 expectedSize,
                                              const QString &sizeLabel, const QString &typeLabel);
    Q_INVOKABLE static QString videoStatus(int status, double fraction, qint64 receivedBytes, qint64 expectedSize, const QString &sizeLabel);
    Q_INVOKABLE static QString audioStatus(int status, double fraction, qint64 receivedBytes, const QString &sizeLabel);
};
