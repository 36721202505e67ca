#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// Fetches one installer into a new private staging folder and verifies its size and SHA-256.
// Knows nothing of the dialog or the installer run. Never throws.
class KORVEL_APP_EXPORT UpdateDownload {
public:
    static constexpr qint64 maxSize = 536870912; // 512 MiB
    static constexpr int stagingAgeLimitDays = 7;
    static constexpr int answerTimeoutMs = 30000;
    static constexpr int bodyIdleTimeoutMs = 30000;
    static constexpr int maxRedirects = 5;
    static inline const QString installerFileName = QStringLiteral("installer.exe");

    struct Request {
        QUrl url;
        QString sha256;
        qint64 expectedSize = 0;
        // The fraction received, each time the whole percentage changes.
        std::function<void(double fraction)> onProgress;
        // Called once with an action that aborts the download.
        std::function<void(std::function<void()> cancel)> onCancelReady;
    };
    struct Result {
        QString filePath; // the verified installer; empty on failure
        QString error;
        bool ok() const { return !filePath.isEmpty(); }
    };

    static QCoro::Task<Result> fetch(Request request);

    // https with a host and no user information; plain http only to a loopback host (local
    // test servers).
    static bool isAcceptedAddress(const QUrl &url);
    static bool isValidDigest(const QString &sha256);
    // The lower-case hex SHA-256 of the file as it is on disk; empty when it cannot be read.
    static QString fileDigest(const QString &path);
    // True when the file's digest equals `sha256` (any case).
    static bool verify(const QString &path, const QString &sha256);

    // The per-user private folder (0700) the downloads are staged in: the cache location
    // followed by "/updates" unless one was set.
    static QString stagingRoot();
    // Tests; an empty text goes back to the default.
    static void setStagingRoot(const QString &path);
    // The staging folder of an installer path.
    static QString stagingFolderOf(const QString &installerPath);
    // Deletes a staging folder; false (and a log line) on failure.
    static bool removeStagingFolder(const QString &folder);
};
