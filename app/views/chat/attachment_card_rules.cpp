#include "views/chat/attachment_card_rules.h"

#include "l10n/app_localizations.h"
#include "models/file_download_progress.h"
#include "utils/app_date_time.h"
#include "utils/app_formatters.h"

#include <QHash>
#include <QJSValue>
#include <QTextBoundaryFinder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

QString attachmentBullet()
{
    return QStringLiteral(" \u2022 ");
}

// The text of an entry's url as the list's tags read it: an object's "url" in text form (empty
// when absent), a text itself, anything else its JSON text.
QString attachmentEntryUrlText(const QJsonValue &entry)
{
    if (entry.isObject()) {
        const QJsonValue url = entry.toObject().value(QLatin1String("url"));
        if (url.isString())
            return url.toString();
        if (url.isDouble() || url.isBool())
            return url.toVariant().toString();
        if (url.isArray() || url.isObject())
            return QString::fromUtf8(QJsonDocument::fromVariant(url.toVariant()).toJson(QJsonDocument::Compact));
        return QString();
    }
    if (entry.isString())
        return entry.toString();
    if (entry.isDouble() || entry.isBool())
        return entry.toVariant().toString();
    if (entry.isArray())
        return QString::fromUtf8(QJsonDocument(entry.toArray()).toJson(QJsonDocument::Compact));
    return QStringLiteral("null");
}

} // namespace

QString AttachmentCardRules::formatBytes(qint64 bytes)
{
    return AppFormatters::bytes(bytes, true);
}

double AttachmentCardRules::responsiveCardWidth(double windowWidth)
{
    if (!std::isfinite(windowWidth))
        return 320;
    return std::clamp(windowWidth - 84, 220.0, 320.0);
}

QString AttachmentCardRules::formatDuration(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0)
        return QString();
    return AppDateTime::formatClockDuration(qint64(std::round(std::min(seconds, 9.0e15))), false);
}

QString AttachmentCardRules::typeLabel(const AttachmentRecord &record, const AppLocalizations &l10n)
{
    const QString label = record.extensionLabel();
    return label.isEmpty() ? l10n.fileType() : label;
}

QString AttachmentCardRules::urlHash(const QString &url)
{
    return QString::number(qHash(url, size_t(0x4b6f7276)));
}

QString AttachmentCardRules::listHeroTag(const QString &prefix, int position, const QJsonValue &entry)
{
    return prefix + QStringLiteral("_att_") + QString::number(position) + u'_' + urlHash(attachmentEntryUrlText(entry));
}

QString AttachmentCardRules::fallbackHeroTag(const QString &kind, const QString &url)
{
    return (kind == QLatin1String("video") ? QStringLiteral("attachment_video_") : QStringLiteral("attachment_img_")) + urlHash(url);
}

QList<AttachmentRecord> AttachmentCardRules::buildList(const QJsonArray &entries, const QString &prefix)
{
    QList<AttachmentRecord> out;
    out.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonValue entry = entries.at(i);
        if (auto record = AttachmentRecord::tryFromRaw(entry, listHeroTag(prefix, int(i), entry)))
            out.append(std::move(*record));
    }
    return out;
}

bool AttachmentCardRules::isAnimatedPicture(const QString &url, const QString &fileName)
{
    return url.toLower().contains(QLatin1String(".gif")) || fileName.toLower().endsWith(QLatin1String(".gif"));
}

int AttachmentCardRules::decodeWidth(double previewWidth, double devicePixelRatio, bool animated)
{
    if (animated)
        return 0;
    const double raw = previewWidth * (std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0);
    if (!std::isfinite(raw))
        return maxDecodeWidth;
    return std::clamp(int(std::lround(std::clamp(raw, 0.0, 1.0e6))), minDecodeWidth, maxDecodeWidth);
}

bool AttachmentCardRules::isPictureAddress(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !parsed.host().isEmpty();
}

int AttachmentCardRules::truncatedPercent(double fraction)
{
    if (!std::isfinite(fraction))
        return 0;
    return int(std::clamp(fraction * 100.0, 0.0, 100.0));
}

int AttachmentCardRules::roundedPercent(double fraction)
{
    if (!std::isfinite(fraction))
        return 0;
    return int(std::round(std::clamp(fraction * 100.0, 0.0, 100.0)));
}

QString AttachmentCardRules::pillProgressText(double fraction, qint64 receivedBytes)
{
    return QString::number(truncatedPercent(fraction)) + QStringLiteral("%") + attachmentBullet() + formatBytes(receivedBytes);
}

QString AttachmentCardRules::downloadProgressText(double fraction, qint64 receivedBytes, qint64 expectedSize, const AppLocalizations &l10n)
{
    return l10n.downloadProgress(QString::number(roundedPercent(fraction)), formatBytes(receivedBytes), formatBytes(expectedSize));
}

QString AttachmentCardRules::withSize(const QString &sizeLabel, const QString &status)
{
    return sizeLabel.isEmpty() ? status : sizeLabel + attachmentBullet() + status;
}

QString AttachmentCardRules::mediaInfoText(qint64 width, qint64 height, qint64 fileSize)
{
    const QString size = formatBytes(fileSize);
    if (width <= 0 || height <= 0)
        return size;
    const QString resolution = QString::number(width) + QStringLiteral(" \u00D7 ") + QString::number(height);
    return size.isEmpty() ? resolution : resolution + attachmentBullet() + size;
}

QString AttachmentCardRules::audioTimeText(qint64 positionMs, qint64 durationUs)
{
    const QString position = AppFormatters::clockDuration(std::chrono::milliseconds(positionMs));
    if (durationUs < 1)
        return position;
    return position + QStringLiteral(" / ") + AppFormatters::clockDuration(std::chrono::milliseconds(durationUs / 1000));
}

QVariantMap AttachmentCardRules::entryMap(const AttachmentRecord &record, const AppLocalizations &l10n)
{
    const AttachmentCategory category = record.category();
    const CardKind kind = category == AttachmentCategory::image ? ImageCard
        : category == AttachmentCategory::video                 ? VideoCard
        : category == AttachmentCategory::audio                 ? AudioCard
                                                                : DocumentCard;
    return {
        {QStringLiteral("url"), record.url},
        {QStringLiteral("fileName"), AttachmentRecord::displayName(record.fileName)},
        {QStringLiteral("saveName"), record.fileName},
        {QStringLiteral("contentType"), record.contentType},
        {QStringLiteral("fileSize"), record.fileSize},
        {QStringLiteral("width"), record.width.value_or(0)},
        {QStringLiteral("height"), record.height.value_or(0)},
        {QStringLiteral("thumbnailUrl"), record.thumbnailUrl.value_or(QString())},
        {QStringLiteral("durationSeconds"), record.durationSeconds.value_or(0.0)},
        {QStringLiteral("heroTag"), record.heroTag.value_or(QString())},
        {QStringLiteral("category"), AttachmentCategories::name(category)},
        {QStringLiteral("kind"), int(kind)},
        {QStringLiteral("typeLabel"), typeLabel(record, l10n)},
        {QStringLiteral("sizeLabel"), formatBytes(record.fileSize)},
    };
}

QVariantList AttachmentCardRules::buildEntries(const QVariant &entries, const QString &prefix)
{
    const AppLocalizations l10n = AppLocalizations::current();
    QVariantList out;
    for (const AttachmentRecord &record : buildList(QJsonArray::fromVariantList(entries.toList()), prefix))
        out.append(entryMap(record, l10n));
    return out;
}

QVariantMap AttachmentCardRules::readEntry(const QVariant &raw)
{
    // A record handed from JavaScript arrives wrapped; unwrap it to plain maps and lists.
    const QVariant plain = raw.metaType() == QMetaType::fromType<QJSValue>() ? raw.value<QJSValue>().toVariant() : raw;
    const auto record = AttachmentRecord::tryFromRaw(QJsonValue::fromVariant(plain));
    return record ? entryMap(*record, AppLocalizations::current()) : QVariantMap();
}

QString AttachmentCardRules::documentStatus(int status, double fraction, qint64 receivedBytes, qint64 expectedSize,
                                            const QString &sizeLabel, const QString &typeLabel)
{
    const AppLocalizations l10n = AppLocalizations::current();
    if (status == int(DownloadStatus::downloading))
        return downloadProgressText(fraction, receivedBytes, expectedSize, l10n);
    if (status == int(DownloadStatus::downloaded))
        return withSize(sizeLabel, l10n.readyToOpen());
    return sizeLabel.isEmpty() ? typeLabel : sizeLabel;
}

QString AttachmentCardRules::videoStatus(int status, double fraction, qint64 receivedBytes, qint64 expectedSize, const QString &sizeLabel)
{
    const AppLocalizations l10n = AppLocalizations::current();
    if (status == int(DownloadStatus::downloading))
        return downloadProgressText(fraction, receivedBytes, expectedSize, l10n);
    return withSize(sizeLabel, status == int(DownloadStatus::downloaded) ? l10n.readyToWatch() : l10n.tapToDownload());
}

QString AttachmentCardRules::audioStatus(int status, double fraction, qint64 receivedBytes, const QString &sizeLabel)
{
    const AppLocalizations l10n = AppLocalizations::current();
    if (status == int(DownloadStatus::downloading))
        return pillProgressText(fraction, receivedBytes);
    return withSize(sizeLabel, status == int(DownloadStatus::downloaded) ? l10n.readyToListen() : l10n.tapToListen());
}

QColor AttachmentCardRules::fileColor(const QString &typeLabel)
{
    return AppFormatters::fileColor(typeLabel.toLower());
}

AppIconData AttachmentCardRules::fileIcon(const QString &typeLabel)
{
    return AppFormatters::fileIcon(typeLabel.toLower());
}

QString AttachmentCardRules::badgeText(const QString &typeLabel)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, typeLabel);
    int count = 0;
    qsizetype end = 0;
    while (count < 4) {
        const qsizetype next = graphemes.toNextBoundary();
        if (next < 0)
            break;
        end = next;
        ++count;
    }
    return typeLabel.left(end);
}
