#pragma once

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QString>

// The files of the sample attachments, under /media/files/, written straight to the socket so a
// test can shape the transfer through the query: "chunked=1" (no Content-Length), "rate=N"
// (at most N bytes a second), "cut=N" (the connection drops after N body bytes). A Range of
// one span is answered with 206. Names are one plain file name inside the folder.
namespace AttachmentFileRoute {
inline constexpr QLatin1StringView kPrefix("/media/files/");
inline constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

bool matches(const QString &path);
void serve(const QString &folder, const QHttpServerRequest &request, QHttpServerResponder &&responder);
// "bytes=a-b", "bytes=a-" or "bytes=-n" against a length: the first and last byte, or none.
std::optional<std::pair<qint64, qint64>> byteRange(const QByteArray &header, qint64 length);
} // namespace AttachmentFileRoute
