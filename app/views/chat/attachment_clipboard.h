#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <optional>

// Puts attachments on the clipboard: the known download (else a fresh one, joined when already
// running) as a file, or as picture data. Toasts and the haptic cue show only while the view
// that asked is still on screen.
class KORVEL_APP_EXPORT AttachmentClipboard {
public:
    static QCoro::Task<bool> copyAttachmentToClipboard(QPointer<QQuickItem> context, QString fileName, qint64 fileSize, QString url,
                                                       std::optional<QString> localPath = std::nullopt, bool preferImage = false);
    static QCoro::Task<bool> copyAllAttachmentsToClipboard(QPointer<QQuickItem> context, QJsonArray entries);

    // A local path the caller handed in counts only when it is the service's own download of `url`.
    static QCoro::Task<std::optional<QString>> localCopyOf(QString fileName, qint64 fileSize, QString url, std::optional<QString> localPath);
};
