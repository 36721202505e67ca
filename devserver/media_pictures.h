#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The files behind the sample data's media addresses: a picture drawn for each name (the same
// name always gives the same picture, in the format its extension names) or a small document.
namespace MediaPictures {
struct File {
    QByteArray contentType;
    QByteArray data;
    bool inlinePicture = true;
};
// None for a kind or name the media host does not serve.
std::optional<File> file(const QString &kind, const QString &name);
}
