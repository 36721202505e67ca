#pragma once

#include <QJsonArray>
#include <QString>

class SampleStore;

// "#attachment-samples" in the first sample academy: a message for each kind of attachment card
// (picture in several shapes and formats, GIF, video with poster and duration, three sounds, a
// PDF, a spreadsheet, a text file, an archive), one message carrying several files, and records
// in every alternate form and some broken ones. The files are served under /media/files/.
namespace AttachmentSamples {
inline constexpr qint64 kAcademyId = 1100000000000000001;
inline constexpr qint64 kChannelId = 1300000000000000022;
inline constexpr qint64 kFirstMessageId = 1430000000000000001;

// `origin` ends with "/": the media origin the store rebases.
QJsonArray messages(const QJsonObject &author, const QString &origin);
void install(SampleStore &store, const QString &origin);
} // namespace AttachmentSamples
