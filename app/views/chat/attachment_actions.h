#pragma once

#include "korvel_app_export.h"
#include "services/file_download_service.h"

#include <QJSValue>
#include <QObject>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// What attachment cards and lightboxes do with a file, for QML. Every view only observes the
// download service's one record per url, so all views of a url move together. Files open
// through the desktop with a file URL, after the security warning for files that can run code.
class KORVEL_APP_EXPORT AttachmentActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The shared DownloadProgressNotifier of the url (status, progress, receivedBytes, expectedSize, path, ready).
    Q_INVOKABLE QObject *progress(const QString &url, const QString &fileName);
    // Starts (or joins) the download without waiting; `done` gets the path or "".
    Q_INVOKABLE void download(const QString &fileName, const QString &url, qint64 expectedSize, const QJSValue &done = QJSValue());
    Q_INVOKABLE void cancel(const QString &url);
    Q_INVOKABLE void openFile(QQuickItem *context, const QString &path, const QString &fileName);
    // The document card's tap: open the download, else download and then open.
    Q_INVOKABLE void downloadAndOpen(QQuickItem *context, const QString &fileName, const QString &url, qint64 expectedSize);
    Q_INVOKABLE void shareFile(const QString &path, const QString &fileName);
    Q_INVOKABLE void shareLink(const QString &subject, const QString &url);
    Q_INVOKABLE void reveal(const QString &path);
    // Show in folder: the known download, else a fresh one; `done` when finished.
    Q_INVOKABLE void showInFolder(const QString &fileName, const QString &url, qint64 expectedSize, const QJSValue &done = QJSValue());
    Q_INVOKABLE void deleteDownloaded(const QString &url, const QString &path);
    // Save to device: the known download, else a fresh one; a "Saved to" toast with "Open file".
    Q_INVOKABLE void save(QQuickItem *context, const QString &fileName, const QString &url, qint64 expectedSize, const QJSValue &done = QJSValue());
    Q_INVOKABLE void copyLink(QQuickItem *context, const QString &url);
    Q_INVOKABLE void copyAttachment(QQuickItem *context, const QString &fileName, qint64 fileSize, const QString &url,
                                    const QString &localPath, bool preferImage, const QJSValue &done = QJSValue());
    Q_INVOKABLE void copyAllAttachments(QQuickItem *context, const QVariant &entries, const QJSValue &done = QJSValue());
    Q_INVOKABLE void openExternal(const QString &url);
    // The known download's path, or "".
    Q_INVOKABLE QString downloadedPath(const QString &url, const QString &fileName);
};
