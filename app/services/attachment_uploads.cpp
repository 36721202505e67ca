#include "services/attachment_uploads.h"

#include "l10n/app_localizations.h"
#include "services/api_client.h"
#include "services/upload_progress_presenter.h"
#include "utils/app_clock.h"
#include "utils/app_timer.h"
#include "views/common/toast.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QStandardPaths>

namespace {

QStringList &attachmentFoldersOverride()
{
    static QStringList folders;
    return folders;
}

struct AttachmentItem {
    QString path;
    QString name;
    qint64 size = 0;
    QString contentType;
};

void attachmentCleanup(const QStringList &paths, bool enabled)
{
    if (!enabled)
        return;
    for (const QString &path : paths)
        if (AttachmentUploads::isOwnTemporaryFile(path) && QFileInfo(path).isFile())
            QFile::remove(path);
}

// Shared by the run and the dialog's cancel.
struct AttachmentRun {
    bool cancelled = false;
    bool finishing = false;
    bool dialogClosed = false;
    std::function<void()> abort;
    UploadProgressState progress;
    int lastPercent = -1;
    qint64 lastPublishedMs = 0;

    void publish() { UploadProgressPresenter::current().publish(progress); }
    void close()
    {
        if (dialogClosed)
            return;
        dialogClosed = true;
        UploadProgressPresenter::current().close();
    }
};

} // namespace

void AttachmentUploadView::toast(const QString &message, ToastType type, int durationMs) const
{
    if (notify) {
        notify(message, type, durationMs);
        return;
    }
    if (window)
        AppToast::show(window, message, type, ToastOptions{{}, {}, durationMs});
}

QStringList AttachmentUploads::ownTemporaryFolders()
{
    if (!attachmentFoldersOverride().isEmpty())
        return attachmentFoldersOverride();
    return {QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("korvel")),
            QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("paste"))};
}

void AttachmentUploads::setOwnTemporaryFoldersOverride(const QStringList &folders)
{
    attachmentFoldersOverride() = folders;
}

bool AttachmentUploads::isOwnTemporaryFile(const QString &path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return false;
    for (const QString &folder : ownTemporaryFolders()) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty() && file.startsWith(canonical + u'/'))
            return true;
    }
    return false;
}

QCoro::Task<QList<QJsonObject>> AttachmentUploads::uploadLocalFiles(AttachmentUploadView view, QStringList paths, Options options)
{
    QList<QJsonObject> results;
    if (paths.isEmpty())
        co_return results;
    const AppLocalizations l10n = AppLocalizations::current();
    if (options.freeSlots <= 0) {
        attachmentCleanup(paths, options.cleanupSourceFiles);
        view.toast(l10n.maxAttachmentsTruncatedToast(options.totalSlotLimit), ToastType::info, 3000);
        co_return results;
    }
    if (!ApiClient::requireOnline()) {
        attachmentCleanup(paths, options.cleanupSourceFiles);
        co_return results;
    }

    QList<AttachmentItem> items;
    QSet<QString> seen;
    bool sawFolder = false;
    for (const QString &path : std::as_const(paths)) {
        if (path.isEmpty() || seen.contains(path))
            continue;
        seen.insert(path);
        const QFileInfo info(path); // follows links
        if (info.isDir()) {
            sawFolder = true;
            continue;
        }
        if (!info.isFile() || info.size() < 1)
            continue;
        QString name = options.preferredNamesByPath.value(path).trimmed();
        if (name.isEmpty())
            name = info.fileName();
        if (name.isEmpty())
            name = QStringLiteral("attachment");
        items.append({path, name, info.size(), FileUploadService::mimeTypeForFile(name)});
    }
    if (items.isEmpty()) {
        attachmentCleanup(paths, options.cleanupSourceFiles);
        if (sawFolder)
            view.toast(l10n.foldersNotSupportedToast(), ToastType::info, 3000);
        co_return results;
    }
    const bool truncated = options.freeSlots < items.size();
    if (truncated)
        items = items.mid(0, options.freeSlots);
    QList<AttachmentItem> kept;
    bool sizeToastShown = false;
    for (const AttachmentItem &item : std::as_const(items)) {
        if (item.size <= FileUploadService::maxUploadBytes) {
            kept.append(item);
        } else if (!sizeToastShown) {
            sizeToastShown = true;
            view.toast(l10n.fileExceedsUploadLimit(), ToastType::error, 4000);
        }
    }
    if (kept.isEmpty()) {
        attachmentCleanup(paths, options.cleanupSourceFiles);
        co_return results;
    }
    if (truncated)
        view.toast(l10n.maxAttachmentsTruncatedToast(options.totalSlotLimit), ToastType::info, 3000);
    if (!ApiClient::requireOnline()) {
        attachmentCleanup(paths, options.cleanupSourceFiles);
        co_return results;
    }

    const auto run = std::make_shared<AttachmentRun>();
    const int count = int(kept.size());
    run->progress = {0, kept.first().size, false, kept.first().name, kept.first().size, 1, count, 0};
    UploadProgressPresenter::current().show(kept.first().name, kept.first().size, [run] {
        run->cancelled = true;
        run->finishing = true;
        if (run->abort)
            run->abort();
        run->close();
    });
    run->publish();

    int failures = 0;
    for (int k = 0; k < count && !run->cancelled; ++k) {
        const AttachmentItem &item = kept[k];
        run->progress = {0, item.size, false, item.name, item.size, k + 1, count, int(results.size())};
        run->publish();
        std::optional<int> width;
        std::optional<int> height;
        if (item.contentType.startsWith(QLatin1String("image/")) && item.size <= maxDimensionProbeBytes) {
            QImageReader reader(item.path);
            if (const QSize size = reader.size(); size.isValid()) {
                width = size.width();
                height = size.height();
            }
        }
        if (run->cancelled)
            break;
        run->lastPercent = -1;
        run->lastPublishedMs = 0;
        FileUploadCallbacks callbacks;
        callbacks.isCancelled = [run] { return run->cancelled; };
        callbacks.onCancelReady = [run](std::function<void()> abort) { run->abort = std::move(abort); };
        callbacks.onProgress = [run, k, item, count, done = int(results.size())](qint64 sent, qint64 total) {
            if (run->cancelled)
                return;
            const int percent = total < 1 ? 0 : int(sent * 100 / total);
            const qint64 now = AppClock::nowMs();
            if (sent < total && percent == run->lastPercent && now - run->lastPublishedMs < progressIntervalMs)
                return;
            run->lastPercent = percent;
            run->lastPublishedMs = now;
            run->progress = {sent, total, false, item.name, item.size, k + 1, count, done};
            run->publish();
        };
        FileUploadTarget target;
        target.purpose = options.purpose;
        target.channelId = options.channelId;
        const std::optional<QJsonObject> uploaded = co_await FileUploadService::uploadFileWithPresignOrDirect(
            item.path, item.name, item.size, item.contentType, target, callbacks);
        if (run->cancelled)
            break;
        const QString url = uploaded ? uploaded->value(QStringLiteral("url")).toString() : QString();
        if (url.isEmpty()) {
            ++failures;
            continue;
        }
        QJsonObject map{{QStringLiteral("url"), url},
                        {QStringLiteral("filename"), item.name},
                        {QStringLiteral("size"), item.size},
                        {QStringLiteral("content_type"), item.contentType}};
        const auto dimension = [&](const char *key, const std::optional<int> &local) {
            if (local)
                map.insert(QLatin1String(key), *local);
            else if (const QJsonValue v = uploaded->value(QLatin1String(key)); v.isDouble())
                map.insert(QLatin1String(key), v.toInteger(qint64(v.toDouble())));
        };
        dimension("width", width);
        dimension("height", height);
        if (const QJsonValue thumb = uploaded->value(QStringLiteral("thumbnail_url")); thumb.isString())
            map.insert(QStringLiteral("thumbnail_url"), thumb);
        if (const QJsonValue duration = uploaded->value(QStringLiteral("duration")); duration.isDouble())
            map.insert(QStringLiteral("duration"), duration.toDouble());
        results.append(map);
    }
    run->finishing = true;
    if (!run->cancelled && !results.isEmpty()) {
        const AttachmentItem &last = kept.last();
        run->progress = {last.size, last.size, true, last.name, last.size, count, count, int(results.size())};
        run->publish();
        co_await AppTimer::current().wait(doneHoldMs);
    }
    run->close();
    if (!run->cancelled && failures > 0)
        view.toast(l10n.uploadFailed(), ToastType::error, 4000);
    attachmentCleanup(paths, options.cleanupSourceFiles);
    co_return results;
}
