#pragma once

#include <QMetaType>
#include <QString>
#include <optional>

enum class DownloadStatus { idle, downloading, downloaded, failed };

// The state of one download, replaced whole on every change.
struct FileDownloadProgress {
    DownloadStatus status = DownloadStatus::idle;
    double progress = 0.0;
    qint64 receivedBytes = 0;
    qint64 expectedSize = 0;
    std::optional<QString> path;
    std::optional<QString> error;

    static FileDownloadProgress downloaded(qint64 bytes, QString path)
    {
        return {DownloadStatus::downloaded, 1.0, bytes, bytes, std::move(path), std::nullopt};
    }
    static FileDownloadProgress failed(QString error) { return {DownloadStatus::failed, 0.0, 0, 0, std::nullopt, std::move(error)}; }

    bool operator==(const FileDownloadProgress &) const = default;
};
