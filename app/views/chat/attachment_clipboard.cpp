#include "views/chat/attachment_clipboard.h"

#include "config/app_haptics.h"
#include "l10n/app_localizations.h"
#include "models/attachment_record.h"
#include "services/app_clipboard.h"
#include "services/file_download_service.h"
#include "views/common/toast.h"

#include <QQuickWindow>

namespace {

QQuickWindow *clipboardShownWindow(const QPointer<QQuickItem> &context)
{
    return context && context->window() && context->isVisible() ? context->window() : nullptr;
}

} // namespace

QCoro::Task<std::optional<QString>> AttachmentClipboard::localCopyOf(QString fileName, qint64 fileSize, QString url,
                                                                   std::optional<QString> localPath)
{
    FileDownloadService &service = FileDownloadService::instance();
    // A handed-in path is only a hint: the service's own checked record decides what is copied.
    Q_UNUSED(localPath)
    if (const std::optional<QString> known = service.getDownloadedPath(url, fileName))
        co_return known;
    const std::optional<qint64> expected = fileSize > 0 ? std::optional<qint64>(fileSize) : std::nullopt;
    co_return co_await service.downloadFile(fileName, url, expected);
}

QCoro::Task<bool> AttachmentClipboard::copyAttachmentToClipboard(QPointer<QQuickItem> context, QString fileName, qint64 fileSize, QString url,
                                                                 std::optional<QString> localPath, bool preferImage)
{
    const std::optional<QString> path = co_await localCopyOf(fileName, fileSize, url, localPath);
    const AppLocalizations l10n = AppLocalizations::current();
    if (!path || path->isEmpty()) {
        AppToast::error(clipboardShownWindow(context), l10n.copyFailed());
        co_return false;
    }
    // Named arguments and no conditional around co_await: GCC 12 mishandles temporaries there.
    const QString copied = *path;
    bool ok = false;
    if (preferImage) {
        ok = co_await AppClipboard::copyImage(copied);
    } else {
        const QStringList files{copied};
        ok = co_await AppClipboard::copyFiles(files);
    }
    if (QQuickWindow *window = clipboardShownWindow(context)) {
        if (ok) {
            AppHaptics::selection();
            AppToast::success(window, preferImage ? l10n.imageCopied() : l10n.fileCopied());
        } else {
            AppToast::error(window, l10n.copyFailed());
        }
    }
    co_return ok;
}

QCoro::Task<bool> AttachmentClipboard::copyAllAttachmentsToClipboard(QPointer<QQuickItem> context, QJsonArray entries)
{
    QList<AttachmentRecord> records;
    for (const QJsonValue &entry : std::as_const(entries)) {
        if (auto record = AttachmentRecord::tryFromRaw(entry))
            records.append(*record);
    }
    if (records.isEmpty())
        co_return false;
    if (records.size() == 1) {
        const AttachmentRecord &only = records.first();
        co_return co_await copyAttachmentToClipboard(context, only.fileName, only.fileSize, only.url, std::nullopt,
                                                     only.category() == AttachmentCategory::image);
    }
    QStringList paths;
    for (const AttachmentRecord &record : std::as_const(records)) {
        const std::optional<QString> path = co_await localCopyOf(record.fileName, record.fileSize, record.url, std::nullopt);
        if (path && !path->isEmpty())
            paths.append(*path);
    }
    const AppLocalizations l10n = AppLocalizations::current();
    if (paths.isEmpty()) {
        AppToast::error(clipboardShownWindow(context), l10n.copyFailed());
        co_return false;
    }
    const QStringList copied = paths;
    const bool ok = co_await AppClipboard::copyFiles(copied);
    if (QQuickWindow *window = clipboardShownWindow(context)) {
        if (ok) {
            AppHaptics::selection();
            AppToast::success(window, l10n.filesCopiedCount(paths.size()));
        } else {
            AppToast::error(window, l10n.copyFailed());
        }
    }
    co_return ok;
}
