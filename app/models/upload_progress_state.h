#pragma once

#include "korvel_app_export.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>

// The progress of an upload: the upload service makes a new one for every change. No equality
// of its own: every new value counts as a change.
struct KORVEL_APP_EXPORT UploadProgressState {
    Q_GADGET
    Q_PROPERTY(qint64 sentBytes MEMBER sentBytes)
    Q_PROPERTY(qint64 totalBytes MEMBER totalBytes)
    Q_PROPERTY(bool isDone MEMBER isDone)
    Q_PROPERTY(int fileNumber MEMBER fileNumber)
    Q_PROPERTY(int fileCount MEMBER fileCount)
    Q_PROPERTY(int completedFiles MEMBER completedFiles)
    Q_PROPERTY(double fraction READ fraction)
    Q_PROPERTY(int percentage READ percentage)
    Q_PROPERTY(double overallFraction READ overallFraction)

public:
    qint64 sentBytes = 0;
    qint64 totalBytes = 0;
    bool isDone = false;
    std::optional<QString> fileName;
    std::optional<qint64> fileSize;
    int fileNumber = 1;
    int fileCount = 1;
    int completedFiles = 0;

    double fraction() const;
    int percentage() const;
    double overallFraction() const;
};

Q_DECLARE_METATYPE(UploadProgressState)
