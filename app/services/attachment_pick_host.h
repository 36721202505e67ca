#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// The file picker of the attachment flows: one or many files, limited to extensions and a kind.
// A screen implements it over its file dialog; tests implement it with scripted answers.
class AttachmentPickHost {
public:
    enum class FileKind { Any, Image, Video, Media, Audio };
    struct Picked {
        QUrl location; // only local files ("file:") are uploaded
        QString displayName; // the picker's name for the file, may be empty
    };

    virtual ~AttachmentPickHost() = default;
    // False once the calling view is gone.
    virtual bool mounted() const = 0;
    // The chosen files; empty when the user chose none.
    virtual QCoro::Task<QList<Picked>> pickFiles(bool multiple, QStringList allowedExtensions, FileKind kind) = 0;
};
