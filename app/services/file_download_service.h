#pragma once

#include "services/share_sheet.h"
#include "korvel_app_export.h"
#include "models/file_download_progress.h"
#include "utils/deferred.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// The observable progress of one address's download.
class KORVEL_APP_EXPORT DownloadProgressNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(int status READ statusValue NOTIFY changed)
    Q_PROPERTY(double progress READ progressValue NOTIFY changed)
    Q_PROPERTY(QString path READ pathText NOTIFY changed)
    Q_PROPERTY(qint64 receivedBytes READ receivedBytes NOTIFY changed)
    Q_PROPERTY(qint64 expectedSize READ expectedSize NOTIFY changed)
    // Downloaded with a path: the state every card treats as "on disk".
    Q_PROPERTY(bool ready READ ready NOTIFY changed)

public:
    const FileDownloadProgress &value() const { return m_value; }
    void set(const FileDownloadProgress &value);

    int statusValue() const { return int(m_value.status); }
    double progressValue() const { return m_value.progress; }
    QString pathText() const { return m_value.path.value_or(QString()); }
    qint64 receivedBytes() const { return m_value.receivedBytes; }
    qint64 expectedSize() const { return m_value.expectedSize; }
    bool ready() const { return m_value.status == DownloadStatus::downloaded && !pathText().isEmpty(); }

signals:
    void changed();

private:
    FileDownloadProgress m_value;
};

struct KORVEL_APP_EXPORT OpenResult {
    QString message;
};

// Saves attachments into the "Korvel" folder under Downloads (else Documents), remembers which
// address was saved where and how large the file it wrote was (keyed by the address without its
// query), reports progress, and opens or reveals saved files. A file counts as downloaded only
// through that record, checked on every use: inside the folder, present, of the written size;
// a file of the same name the app did not write is never taken for a download. A second
// download of an address that is downloading joins the running one and yields its path. A file already on disk is never overwritten or deleted by a
// download: each transfer reserves its own name and working file, and a clash found at the
// end takes a fresh name. Downloads never carry an executable bit.
class KORVEL_APP_EXPORT FileDownloadService : public QObject {
    Q_OBJECT

public:
    static constexpr int connectTimeoutMs = 30000;
    static constexpr int progressIntervalMs = 80;

    static FileDownloadService &instance();

    QCoro::Task<void> ensureInitialized();
    DownloadProgressNotifier *getProgressNotifier(const QString &url, const QString &fileName);
    QString getAppDownloadsDirectory();
    QCoro::Task<std::optional<QString>> downloadFile(QString fileName, QString url, std::optional<qint64> expectedSize = std::nullopt);
    void cancelDownload(const QString &url);
    std::optional<QString> getDownloadedPath(const QString &url, const QString &fileName);
    void deleteDownloadedFile(const QString &url, const QString &path);
    // `hasView`: a view can ask the user; without one a cautious file is not opened.
    // `confirmCautious` is asked for a file that can run code; none or false cancels.
    QCoro::Task<OpenResult> openFile(QString path, QString fileName, std::function<QCoro::Task<bool>()> confirmCautious = {});
    void showInExplorer(const QString &path);
    // The share sheet with the file when it exists on disk; otherwise nothing happens.
    QCoro::Task<std::optional<ShareResult>> shareFile(QString path, QString fileName);

    // The address parses as absolute http(s) with a host and has no control characters.
    static bool isDownloadableUrl(const QString &url);
    // A 206 answer is the whole file only when its Content-Range starts at 0 and covers it all.
    static bool isWholeFileRange(const QByteArray &contentRange, qint64 contentLength);

    // Tests: a folder of their own, and a fresh state.
    void setDownloadsDirectoryOverride(const QString &directory);
    void resetForTests();

private:
    FileDownloadService() = default;
    void performWarmup();
    std::optional<QString> lookupFastDownloadedPath(const QString &url, const QString &fileName, const QString &key);
    QString reserveTargetName(const QString &directory, const QString &fileName, const QString &url);
    void remember(const QString &url, const QString &key, const QString &path, qint64 size);
    // The record's path when it still holds the file this service wrote; forgets it otherwise.
    std::optional<QString> checkedSavedPath(const QString &key);
    static QString sizeKey(const QString &key);
    QNetworkAccessManager *sharedNetwork();

    QHash<QString, DownloadProgressNotifier *> m_notifiers;
    QHash<QString, QPointer<QNetworkReply>> m_activeRequests;
    QHash<QString, QString> m_savedPaths;
    QHash<QString, qint64> m_savedSizes;
    QHash<QString, Deferred<std::optional<QString>>> m_running;
    QSet<QString> m_reservedNames;
    QNetworkAccessManager *m_network = nullptr;
    QString m_downloadsDirectory;
    QString m_directoryOverride;
    bool m_initialized = false;
};
