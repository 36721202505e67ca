#include "views/chat/staged_attachments.h"

#include "config/app_haptics.h"
#include "l10n/app_localizations.h"
#include "services/upload_pick_flows.h"

#include <QPointer>

StagedAttachments::Dependencies StagedAttachments::systemDependencies(AttachmentUploadView view)
{
    Dependencies deps;
    deps.view = view;
    deps.upload = [view](QStringList files, std::optional<qint64> channelId, int freeSlots,
                         bool cleanup) -> QCoro::Task<QList<QJsonObject>> {
        AttachmentUploads::Options options;
        options.channelId = channelId;
        options.freeSlots = freeSlots;
        options.cleanupSourceFiles = cleanup;
        co_return co_await AttachmentUploads::uploadLocalFiles(view, files, options);
    };
    deps.pick = [view](AttachmentPickHost &host, std::optional<qint64> channelId, int freeSlots) {
        return UploadPickFlows::pickAndUploadAttachments(host, view, channelId, freeSlots);
    };
    return deps;
}

StagedAttachments::StagedAttachments(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_deps(std::move(dependencies))
{
}

QVariantList StagedAttachments::stagedFor(const QString &key) const
{
    QVariantList out;
    for (const Staged &s : m_staged.value(key))
        out.append(QVariantMap{{QStringLiteral("localId"), QString::number(s.localId)},
                               {QStringLiteral("record"), s.record.toVariantMap()}});
    return out;
}

QCoro::Task<void> StagedAttachments::stageLocalFiles(QString key, QStringList files, std::optional<qint64> channelId,
                                                     bool isTempFiles)
{
    // Files offered while the same conversation uploads are ignored.
    if (files.isEmpty() || m_stagingKeys.contains(key))
        co_return;
    const int free = freeSlots(key);
    if (free <= 0) {
        m_deps.view.toast(AppLocalizations::current().maxAttachmentsTruncatedToast(maxPerKey), ToastType::info, 3000);
        co_return;
    }
    // Named first: GCC mishandles temporaries built inside a co_await expression.
    const Uploader upload = m_deps.upload;
    std::function<QCoro::Task<QList<QJsonObject>>()> run = [upload, files, channelId, free, isTempFiles] {
        return upload(files, channelId, free, isTempFiles);
    };
    co_await runUpload(key, std::move(run));
}

QCoro::Task<void> StagedAttachments::pickPendingAttachment(QString key, AttachmentPickHost &host,
                                                           std::optional<qint64> channelId)
{
    const int free = freeSlots(key);
    if (m_stagingKeys.contains(key) || free <= 0)
        co_return;
    const Picker pick = m_deps.pick;
    AttachmentPickHost *hostPtr = &host;
    std::function<QCoro::Task<QList<QJsonObject>>()> run = [pick, hostPtr, channelId, free] {
        return pick(*hostPtr, channelId, free);
    };
    co_await runUpload(key, std::move(run));
}

QCoro::Task<void> StagedAttachments::runUpload(QString key, std::function<QCoro::Task<QList<QJsonObject>>()> upload)
{
    m_stagingKeys.insert(key);
    emit changed();
    QPointer<StagedAttachments> self(this);
    const quint64 generation = m_generation;
    const QList<QJsonObject> records = co_await upload();
    if (!self || generation != m_generation)
        co_return; // the session ended meanwhile
    if (!records.isEmpty()) {
        AppHaptics::selection();
        QList<Staged> list = m_staged.value(key);
        for (const QJsonObject &record : records)
            list.append({m_nextLocalId++, record});
        m_staged.insert(key, list);
    }
    m_stagingKeys.remove(key);
    emit changed();
}

void StagedAttachments::consumeSent(const QString &key, const QList<quint64> &sentLocalIds)
{
    if (sentLocalIds.isEmpty() || !m_staged.contains(key))
        return;
    QList<Staged> list = m_staged.value(key);
    const qsizetype removed = list.removeIf([&](const Staged &s) { return sentLocalIds.contains(s.localId); });
    if (removed == 0)
        return;
    setList(key, list);
}

void StagedAttachments::remove(const QString &key, const QString &localId)
{
    consumeSent(key, {localId.toULongLong()});
}

void StagedAttachments::clear()
{
    ++m_generation;
    m_staged.clear();
    m_stagingKeys.clear();
    emit changed();
}

void StagedAttachments::setList(const QString &key, QList<Staged> list)
{
    if (list.isEmpty())
        m_staged.remove(key);
    else
        m_staged.insert(key, list);
    emit changed();
}
