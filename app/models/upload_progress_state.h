#pragma once

#include <QString>
#include <algorithm>
#include <optional>

// The progress an upload dialog shows: the current file's bytes and where it stands in the run.
struct UploadProgressState {
    qint64 bytesSent = 0;
    qint64 totalBytes = 0;
    bool done = false;
    std::optional<QString> fileName;
    std::optional<qint64> fileSize;
    int fileNumber = 1;
    int fileCount = 1;
    int filesUploaded = 0;

    double fraction() const { return totalBytes < 1 ? 0.0 : std::clamp(double(bytesSent) / double(totalBytes), 0.0, 1.0); }
    double overallFraction() const
    {
        if (done)
            return 1.0;
        if (fileCount <= 1)
            return fraction();
        return std::clamp((std::clamp(fileNumber - 1, 0, fileCount) + fraction()) / fileCount, 0.0, 1.0);
    }
    bool operator==(const UploadProgressState &) const = default;
};
