#pragma once

#include <QString>
#include <QStringList>

// The files behind the sample attachments, made on first use into a folder: video, poster and
// sounds by the ffmpeg program (skipped when it is missing), pictures in several formats and
// sizes, documents, and a small PNG whose header declares a picture far too large to decode.
namespace AttachmentFixtures {
// Makes the files that are missing; the names made (or already there).
QStringList ensure(const QString &folder);
// The folder a local run keeps them in.
QString defaultFolder();
// A valid PNG header claiming width x height over a few bytes of data.
QByteArray hugeDeclaredPng(quint32 width, quint32 height);
} // namespace AttachmentFixtures
