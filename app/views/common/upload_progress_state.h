#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>

class AppLocalizations;

// The progress of an upload: the upload service makes a new one for every change. No equality
// of its own: every new value counts as a change.
struct UploadProgressState {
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

// What the progress dialog shows for a state, with the name and size given to it as fallbacks.
class UploadProgressText {
public:
    static QString shownName(const UploadProgressState &state, const QString &fallbackName);
    static qint64 shownSize(const UploadProgressState &state, qint64 fallbackSize);
    // Upper-cased text after the last ".", at most 4 characters; "FILE" without a dot.
    static QString extensionLabel(const QString &name);
    static QString statusLine(const UploadProgressState &state, const AppLocalizations &l10n);
    static QString detailLine(const UploadProgressState &state, qint64 fallbackSize, const AppLocalizations &l10n);
    // The key of the status line, for the fade-through: "false_2_3".
    static QString statusKey(const UploadProgressState &state);
};

Q_DECLARE_METATYPE(UploadProgressState)
