#include "services/upload_pick_flows.h"

#include "l10n/app_localizations.h"
#include "services/api_client.h"
#include "services/image_cropper_helper.h"
#include "services/upload_progress_presenter.h"
#include "utils/app_clock.h"
#include "utils/app_timer.h"

#include <QDebug>
#include <QFileInfo>

namespace {

// Shared by the crop upload and its dialog's cancel.
struct CropUploadRun {
    bool cancelled = false;
    bool dialogClosed = false;
    std::function<void()> abort;
    QString error;
    int lastPercent = -1;
    qint64 lastPublishedMs = 0;

    void close()
    {
        if (dialogClosed)
            return;
        dialogClosed = true;
        UploadProgressPresenter::current().close();
    }
};

UploadProgressState cropProgress(qint64 sent, qint64 total, bool done)
{
    UploadProgressState state;
    state.sentBytes = sent;
    state.totalBytes = total;
    state.isDone = done;
    return state; // the dialog of a single picture shows no name
}

} // namespace

QCoro::Task<QList<QJsonObject>> UploadPickFlows::pickAndUploadAttachments(AttachmentPickHost &host, AttachmentUploadView view,
                                                                          std::optional<qint64> channelId, int freeSlots,
                                                                          QStringList allowedExtensions,
                                                                          AttachmentPickHost::FileKind kind, QString purpose)
{
    if (freeSlots <= 0) {
        view.toast(AppLocalizations::current().maxAttachmentsTruncatedToast(AttachmentUploads::defaultSlotLimit), ToastType::info, 3000);
        co_return QList<QJsonObject>{};
    }
    if (!ApiClient::requireOnline())
        co_return QList<QJsonObject>{};
    const bool multiple = freeSlots != 1;
    const QStringList extensions = allowedExtensions;
    const QList<AttachmentPickHost::Picked> picked = co_await host.pickFiles(multiple, extensions, kind);
    QStringList paths;
    QHash<QString, QString> names;
    for (const AttachmentPickHost::Picked &file : picked) {
        if (!file.location.isLocalFile())
            continue;
        const QString path = file.location.toLocalFile();
        if (path.isEmpty())
            continue;
        paths.append(path);
        if (!file.displayName.isEmpty())
            names.insert(path, file.displayName);
    }
    if (paths.isEmpty() || !host.mounted())
        co_return QList<QJsonObject>{};
    AttachmentUploads::Options options;
    options.channelId = channelId;
    options.freeSlots = freeSlots;
    options.purpose = purpose;
    options.preferredNamesByPath = names;
    options.totalSlotLimit = AttachmentUploads::defaultSlotLimit;
    const QList<QJsonObject> maps = co_await AttachmentUploads::uploadLocalFiles(view, paths, options);
    co_return maps;
}

QCoro::Task<std::optional<QJsonObject>> UploadPickFlows::pickAndUploadAttachment(AttachmentPickHost &host, AttachmentUploadView view,
                                                                                 QString purpose, QStringList allowedExtensions,
                                                                                 AttachmentPickHost::FileKind kind)
{
    const std::optional<qint64> noChannel;
    const QList<QJsonObject> maps = co_await pickAndUploadAttachments(host, view, noChannel, 1, allowedExtensions, kind, purpose);
    if (maps.isEmpty())
        co_return std::nullopt;
    co_return maps.first();
}

QCoro::Task<std::optional<QString>> UploadPickFlows::pickCropAndUpload(ImagePickFlowHost &host, CropTarget target)
{
    if (!ApiClient::requireOnline())
        co_return std::nullopt;
    const CropShape shape = target.shape;
    const QString title = target.title;
    const ImageCropperHelper::Result cropped = co_await ImageCropperHelper::pickCropAndCompress(host, shape, title);
    if (cropped.failure)
        qDebug().noquote() << "[UploadPickFlows] Pick failed: " + *cropped.failure;
    if (!cropped.path || !ApiClient::requireOnline())
        co_return std::nullopt;

    const QString path = *cropped.path;
    const QFileInfo info(path);
    const QString name = info.fileName(); // both separators, whatever the platform
    const QString contentType = FileUploadService::mimeTypeForFile(name);
    const qint64 size = info.size();

    const auto run = std::make_shared<CropUploadRun>();
    const bool shown = host.mounted();
    if (shown) {
        UploadProgressPresenter::current().show(name, size, [run] {
            run->cancelled = true;
            if (run->abort)
                run->abort();
            run->close();
        });
        UploadProgressPresenter::current().publish(cropProgress(0, size, false));
    } else {
        run->dialogClosed = true;
    }

    FileUploadCallbacks callbacks;
    callbacks.isCancelled = [run] { return run->cancelled; };
    callbacks.onCancelReady = [run](std::function<void()> abort) { run->abort = std::move(abort); };
    callbacks.onProgress = [run](qint64 sent, qint64 total) {
        if (run->cancelled || run->dialogClosed)
            return;
        const int percent = total < 1 ? 0 : int(sent * 100 / total);
        const qint64 now = AppClock::nowMs();
        if (sent < total && percent == run->lastPercent && now - run->lastPublishedMs < AttachmentUploads::progressIntervalMs)
            return;
        run->lastPercent = percent;
        run->lastPublishedMs = now;
        UploadProgressPresenter::current().publish(cropProgress(sent, total, false));
    };
    callbacks.onError = [run](QString message) { run->error = message; };
    FileUploadTarget uploadTarget;
    uploadTarget.purpose = target.purpose;
    uploadTarget.academyId = target.academyId;
    uploadTarget.groupId = target.groupId;
    const std::optional<QJsonObject> uploaded =
        co_await FileUploadService::uploadFileWithPresignOrDirect(path, name, size, contentType, uploadTarget, callbacks);

    if (run->cancelled) {
        run->close();
        co_return std::nullopt;
    }
    const QString url = uploaded ? uploaded->value(QStringLiteral("url")).toString() : QString();
    if (!url.isEmpty()) {
        if (!run->dialogClosed) {
            UploadProgressPresenter::current().publish(cropProgress(size, size, true));
            co_await AppTimer::current().wait(AttachmentUploads::doneHoldMs);
        }
        run->close();
        co_return url;
    }
    run->close();
    if (host.mounted()) {
        const QString message = run->error.trimmed();
        host.showError(message.isEmpty() ? AppLocalizations::current().uploadFailed() : message);
    }
    co_return std::nullopt;
}
