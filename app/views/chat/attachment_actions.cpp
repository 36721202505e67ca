#include "views/chat/attachment_actions.h"

#include "config/app_haptics.h"
#include "l10n/app_localizations.h"
#include "services/file_download_service.h"
#include "services/safe_url_launcher.h"
#include "services/share_sheet.h"
#include "views/chat/attachment_clipboard.h"
#include "views/common/file_security_warning_dialog.h"
#include "views/common/toast.h"

#include <QClipboard>
#include <functional>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

QQuickWindow *attachmentActionWindow(const QPointer<QQuickItem> &context)
{
    return context && context->window() && context->isVisible() ? context->window() : nullptr;
}

void attachmentCallBack(QJSValue done, const QJSValueList &arguments)
{
    if (done.isCallable())
        done.call(arguments);
}

std::optional<qint64> attachmentExpectedSize(qint64 size)
{
    return size > 0 ? std::optional<qint64>(size) : std::nullopt;
}

QCoro::Task<void> attachmentOpenAndReport(QPointer<QQuickItem> context, QString path, QString fileName)
{
    const QPointer<QObject> asker(context.data());
    const QString askedName = fileName;
    // Arguments named first: GCC 12 mishandles temporaries inside a co_await expression.
    const std::function<QCoro::Task<bool>()> confirm = [asker, askedName]() -> QCoro::Task<bool> {
        const std::optional<bool> answer = co_await FileSecurityWarningDialog::show(asker, askedName);
        co_return answer.value_or(false);
    };
    const OpenResult result = co_await FileDownloadService::instance().openFile(path, fileName, confirm);
    const AppLocalizations l10n = AppLocalizations::current();
    if (result.message == l10n.fileMissing() || result.message == l10n.noAppToOpenFile() || result.message == l10n.apkWindowsNotice())
        AppToast::warning(attachmentActionWindow(context), result.message);
}

QCoro::Task<void> attachmentRunDownload(QString fileName, QString url, qint64 expectedSize, QJSValue done)
{
    const std::optional<qint64> expected = attachmentExpectedSize(expectedSize);
    const std::optional<QString> path = co_await FileDownloadService::instance().downloadFile(fileName, url, expected);
    attachmentCallBack(done, {QJSValue(path.value_or(QString()))});
}

QCoro::Task<void> attachmentRunDownloadAndOpen(QPointer<QQuickItem> context, QString fileName, QString url, qint64 expectedSize)
{
    FileDownloadService &service = FileDownloadService::instance();
    const FileDownloadProgress state = service.getProgressNotifier(url, fileName)->value();
    if (state.status == DownloadStatus::downloading)
        co_return;
    std::optional<QString> path = service.getDownloadedPath(url, fileName);
    const std::optional<qint64> expected = attachmentExpectedSize(expectedSize);
    if (!path)
        path = co_await service.downloadFile(fileName, url, expected);
    if (path && context && context->window()) {
        const QString opened = *path;
        co_await attachmentOpenAndReport(context, opened, fileName);
    }
}

QCoro::Task<void> attachmentRunShowInFolder(QString fileName, QString url, qint64 expectedSize, QJSValue done)
{
    FileDownloadService &service = FileDownloadService::instance();
    std::optional<QString> path = service.getDownloadedPath(url, fileName);
    const std::optional<qint64> expected = attachmentExpectedSize(expectedSize);
    if (!path)
        path = co_await service.downloadFile(fileName, url, expected);
    if (path)
        service.showInExplorer(*path);
    attachmentCallBack(done, {QJSValue(path.value_or(QString()))});
}

QCoro::Task<void> attachmentRunSave(QPointer<QQuickItem> context, QString fileName, QString url, qint64 expectedSize, QJSValue done)
{
    const std::optional<qint64> expected = attachmentExpectedSize(expectedSize);
    const std::optional<QString> path = co_await FileDownloadService::instance().downloadFile(fileName, url, expected);
    if (path) {
        if (QQuickWindow *window = attachmentActionWindow(context)) {
            const AppLocalizations l10n = AppLocalizations::current();
            ToastOptions options;
            options.actionLabel = l10n.openFile();
            // The action works after the card or lightbox is gone: it opens from the window.
            QPointer<QQuickItem> root(window->contentItem());
            const QString saved = *path;
            options.onAction = [root, saved, fileName] { attachmentOpenAndReport(root, saved, fileName); };
            AppToast::show(window, l10n.savedToPath(*path), ToastType::success, options);
        }
    }
    attachmentCallBack(done, {QJSValue(path.value_or(QString()))});
}

QCoro::Task<void> attachmentRunCopy(QPointer<QQuickItem> context, QString fileName, qint64 fileSize, QString url, QString localPath, bool preferImage,
                          QJSValue done)
{
    const std::optional<QString> hint = localPath.isEmpty() ? std::nullopt : std::optional<QString>(localPath);
    const bool ok = co_await AttachmentClipboard::copyAttachmentToClipboard(context, fileName, fileSize, url, hint, preferImage);
    attachmentCallBack(done, {QJSValue(ok)});
}

QCoro::Task<void> attachmentRunCopyAll(QPointer<QQuickItem> context, QJsonArray entries, QJSValue done)
{
    const bool ok = co_await AttachmentClipboard::copyAllAttachmentsToClipboard(context, entries);
    attachmentCallBack(done, {QJSValue(ok)});
}

} // namespace

QObject *AttachmentActions::progress(const QString &url, const QString &fileName)
{
    DownloadProgressNotifier *notifier = FileDownloadService::instance().getProgressNotifier(url, fileName);
    QQmlEngine::setObjectOwnership(notifier, QQmlEngine::CppOwnership);
    return notifier;
}

void AttachmentActions::download(const QString &fileName, const QString &url, qint64 expectedSize, const QJSValue &done)
{
    attachmentRunDownload(fileName, url, expectedSize, done);
}

void AttachmentActions::cancel(const QString &url)
{
    FileDownloadService::instance().cancelDownload(url);
}

void AttachmentActions::openFile(QQuickItem *context, const QString &path, const QString &fileName)
{
    if (!path.isEmpty())
        attachmentOpenAndReport(context, path, fileName);
}

void AttachmentActions::downloadAndOpen(QQuickItem *context, const QString &fileName, const QString &url, qint64 expectedSize)
{
    attachmentRunDownloadAndOpen(context, fileName, url, expectedSize);
}

void AttachmentActions::shareFile(const QString &path, const QString &fileName)
{
    if (!path.isEmpty())
        FileDownloadService::instance().shareFile(path, fileName);
}

void AttachmentActions::shareLink(const QString &subject, const QString &url)
{
    shareWithContext(subject, url);
}

void AttachmentActions::reveal(const QString &path)
{
    if (!path.isEmpty())
        FileDownloadService::instance().showInExplorer(path);
}

void AttachmentActions::showInFolder(const QString &fileName, const QString &url, qint64 expectedSize, const QJSValue &done)
{
    attachmentRunShowInFolder(fileName, url, expectedSize, done);
}

void AttachmentActions::deleteDownloaded(const QString &url, const QString &path)
{
    FileDownloadService::instance().deleteDownloadedFile(url, path);
}

void AttachmentActions::save(QQuickItem *context, const QString &fileName, const QString &url, qint64 expectedSize, const QJSValue &done)
{
    attachmentRunSave(context, fileName, url, expectedSize, done);
}

void AttachmentActions::copyLink(QQuickItem *context, const QString &url)
{
    AppHaptics::selection();
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(url);
    AppToast::success(attachmentActionWindow(context), AppLocalizations::current().linkCopied());
}

void AttachmentActions::copyAttachment(QQuickItem *context, const QString &fileName, qint64 fileSize, const QString &url,
                                       const QString &localPath, bool preferImage, const QJSValue &done)
{
    attachmentRunCopy(context, fileName, fileSize, url, localPath, preferImage, done);
}

void AttachmentActions::copyAllAttachments(QQuickItem *context, const QVariant &entries, const QJSValue &done)
{
    attachmentRunCopyAll(context, QJsonArray::fromVariantList(entries.toList()), done);
}

void AttachmentActions::openExternal(const QString &url)
{
    SafeUrlLauncher::openExternal(url);
}

QString AttachmentActions::downloadedPath(const QString &url, const QString &fileName)
{
    return FileDownloadService::instance().getDownloadedPath(url, fileName).value_or(QString());
}
