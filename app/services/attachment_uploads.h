#pragma once

#include "korvel_app_export.h"
#include "services/file_upload_service.h"
#include "views/common/toast_type.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QQuickWindow>
#include <QStringList>
#include <functional>

// Where a run shows its notices: the calling window's toasts, or a test's recorder.
struct KORVEL_APP_EXPORT AttachmentUploadView {
    QPointer<QQuickWindow> window;
    std::function<void(const QString &message, ToastType type, int durationMs)> notify;

    void toast(const QString &message, ToastType type, int durationMs) const;
};

// Turns files already on disk into attachments: the slot rule, de-duplication, folders
// skipped, the size limit, then one upload at a time with the progress dialog and cancel.
class KORVEL_APP_EXPORT AttachmentUploads {
public:
    static constexpr int defaultSlotLimit = 10;
    static constexpr qint64 maxDimensionProbeBytes = 25LL * 1024 * 1024;
    static constexpr int progressIntervalMs = 60;
    static constexpr int doneHoldMs = 300;

    struct Options {
        std::optional<qint64> channelId;
        int freeSlots = defaultSlotLimit;
        bool cleanupSourceFiles = false;
        QHash<QString, QString> preferredNamesByPath;
        QString purpose = QStringLiteral("chat");
        int totalSlotLimit = defaultSlotLimit;
    };

    static QCoro::Task<QList<QJsonObject>> uploadLocalFiles(AttachmentUploadView view, QStringList paths, Options options);

    // Source files are deleted only inside these folders (the client's temporary and paste
    // folders); anything else the user owns stays.
    static QStringList ownTemporaryFolders();
    static void setOwnTemporaryFoldersOverride(const QStringList &folders);
    static bool isOwnTemporaryFile(const QString &path);
};
