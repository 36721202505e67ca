#pragma once

#include "korvel_app_export.h"
#include "services/attachment_pick_host.h"
#include "services/attachment_uploads.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// Files uploaded and waiting for the next send, per conversation key ("channel_<id>" or
// "dm_<id>"), at most ten per key, in upload order. One upload runs per key at a time. Each
// staged record carries a local id, so a send removes exactly the records it carried: files
// staged or removed while it was in flight stay as the user left them.
class KORVEL_APP_EXPORT StagedAttachments : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the main window")

public:
    static constexpr int maxPerKey = AttachmentUploads::defaultSlotLimit;

    struct Staged {
        quint64 localId = 0;
        QJsonObject record;
        bool operator==(const Staged &) const = default;
    };
    using Uploader = std::function<QCoro::Task<QList<QJsonObject>>(QStringList files, std::optional<qint64> channelId,
                                                                   int freeSlots, bool cleanupSourceFiles)>;
    using Picker = std::function<QCoro::Task<QList<QJsonObject>>(AttachmentPickHost &host, std::optional<qint64> channelId,
                                                                 int freeSlots)>;
    struct Dependencies {
        Uploader upload;
        Picker pick;
        AttachmentUploadView view; // where notices show
    };
    // Uploads through AttachmentUploads and UploadPickFlows, notices on `view`.
    static Dependencies systemDependencies(AttachmentUploadView view = {});

    static QString channelKey(qint64 channelId) { return QStringLiteral("channel_") + QString::number(channelId); }
    static QString dmKey(qint64 partnerId) { return QStringLiteral("dm_") + QString::number(partnerId); }

    explicit StagedAttachments(Dependencies dependencies = systemDependencies(), QObject *parent = nullptr);

    QList<Staged> staged(const QString &key) const { return m_staged.value(key); }
    int freeSlots(const QString &key) const { return maxPerKey - int(m_staged.value(key).size()); }
    Q_INVOKABLE bool isStaging(const QString &key) const { return m_stagingKeys.contains(key); }
    // The key's records for the composer: {localId (text), record}.
    Q_INVOKABLE QVariantList stagedFor(const QString &key) const;

    // Dropped, pasted or inserted files; `isTempFiles` deletes the sources after the upload.
    QCoro::Task<void> stageLocalFiles(QString key, QStringList files, std::optional<qint64> channelId, bool isTempFiles = false);
    QCoro::Task<void> pickPendingAttachment(QString key, AttachmentPickHost &host, std::optional<qint64> channelId);

    // After a successful send: removes the records it carried, by identity.
    void consumeSent(const QString &key, const QList<quint64> &sentLocalIds);
    // The composer's remove button.
    Q_INVOKABLE void remove(const QString &key, const QString &localId);
    // Forgets everything; uploads still running then add nothing.
    void clear();

signals:
    void changed();

private:
    QCoro::Task<void> runUpload(QString key, std::function<QCoro::Task<QList<QJsonObject>>()> upload);
    void setList(const QString &key, QList<Staged> list);

    Dependencies m_deps;
    QHash<QString, QList<Staged>> m_staged; // no empty lists
    QSet<QString> m_stagingKeys;
    quint64 m_nextLocalId = 1;
    quint64 m_generation = 0;
};
