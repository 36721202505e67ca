#include "attachment_samples.h"

#include "sample_store.h"
#include "sample_text_channel.h"

#include <QDateTime>
#include <QJsonObject>

namespace {

QJsonObject sampleFile(const QString &origin, const QString &name, const QString &type, qint64 size)
{
    return QJsonObject{{QStringLiteral("url"), origin + QStringLiteral("files/") + name},
                       {QStringLiteral("filename"), name},
                       {QStringLiteral("size"), size},
                       {QStringLiteral("content_type"), type}};
}

QJsonObject withFields(QJsonObject record, const QJsonObject &extra)
{
    for (auto it = extra.begin(); it != extra.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

} // namespace

QJsonArray AttachmentSamples::messages(const QJsonObject &author, const QString &origin)
{
    const QString files = origin + QStringLiteral("files/");
    const QList<std::pair<QString, QJsonArray>> samples = {
        {QStringLiteral("A wide picture with its size in the record"),
         {withFields(sampleFile(origin, "sunrise-wide.png", "image/png", 0), {{"width", 1920}, {"height", 1080}})}},
        {QStringLiteral("A tall picture without dimensions (measured by the card)"), {sampleFile(origin, "portrait-tall.jpg", "image/jpeg", 0)}},
        {QStringLiteral("An animated GIF and a WebP"),
         {withFields(sampleFile(origin, "spinner.gif", "image/gif", 0), {{"width", 240}, {"height", 160}}),
          withFields(sampleFile(origin, "sticker-board.webp", "image/webp", 0), {{"w", "512"}, {"h", "512"}})}},
        {QStringLiteral("A video with poster and duration"),
         {withFields(sampleFile(origin, "lesson-clip.mp4", "video/mp4", 0),
                     {{"width", 640}, {"height", 360}, {"thumbnail_url", files + "lesson-clip-poster.jpg"}, {"duration", 3}})}},
        {QStringLiteral("Sounds: MP3, OGG, WAV"),
         {sampleFile(origin, "tone.mp3", "audio/mpeg", 0), sampleFile(origin, "tone.ogg", "audio/ogg", 0),
          QJsonObject{{"url", files + "tone.wav"}, {"fileName", "tone.wav"}}}},
        {QStringLiteral("Documents: PDF, spreadsheet, text, archive"),
         {sampleFile(origin, "lesson-notes.pdf", "application/pdf", 0), sampleFile(origin, "grades.csv", "text/csv", 0),
          QJsonObject{{"url", files + "reading-list.txt"}, {"file_size", "52"}}, sampleFile(origin, "homework.zip", "application/zip", 22)}},
        {QStringLiteral("Shaped transfers: slow (throttled), chunked, cut short"),
         {withFields(sampleFile(origin, "lesson-notes.pdf", "application/pdf", 0), {{"url", files + "lesson-notes.pdf?rate=400"}, {"filename", "slow-notes.pdf"}}),
          withFields(sampleFile(origin, "grades.csv", "text/csv", 0), {{"url", files + "grades.csv?chunked=1"}, {"filename", "chunked-grades.csv"}}),
          withFields(sampleFile(origin, "tone.wav", "audio/wav", 0), {{"url", files + "tone.wav?cut=1000"}, {"filename", "cut-tone.wav"}})}},
        {QStringLiteral("Broken records are skipped; a picture that declares a huge size shows the failure face"),
         {QJsonObject{{"url", ""}}, QJsonValue(7), QJsonObject{{"filename", "no-url.pdf"}},
          sampleFile(origin, "huge-declared.png", "image/png", 0),
          QJsonObject{{"url", "file:///etc/hostname"}, {"filename", "local.png"}, {"content_type", "image/png"}},
          QJsonValue(files + "small-square.png")}},
    };
    const QDateTime start(QDate(2025, 11, 12), QTime(9, 0), Qt::UTC);
    const qint64 authorId = author.value(QStringLiteral("id")).toInteger();
    QJsonArray newestFirst;
    for (qsizetype i = samples.size() - 1; i >= 0; --i) {
        const QString at = start.addSecs(60 * i).toString(Qt::ISODateWithMs);
        newestFirst.append(QJsonObject{
            {QStringLiteral("id"), kFirstMessageId + i},
            {QStringLiteral("channel_id"), kChannelId},
            {QStringLiteral("user_id"), authorId},
            {QStringLiteral("user"), author},
            {QStringLiteral("content"), samples[i].first},
            {QStringLiteral("reply_to_id"), QJsonValue::Null},
            {QStringLiteral("attachments"), samples[i].second},
            {QStringLiteral("reactions"), QJsonArray()},
            {QStringLiteral("is_edited"), false},
            {QStringLiteral("created_at"), at},
            {QStringLiteral("updated_at"), at},
        });
    }
    return newestFirst;
}

void AttachmentSamples::install(SampleStore &store, const QString &origin)
{
    const SampleTextChannel channel{kAcademyId, kChannelId, QStringLiteral("attachment-samples"), QStringLiteral("How every kind of attached file looks"),
                                    QStringLiteral("2025-11-12T08:00:00.000Z")};
    channel.install(store, [&origin](const QJsonObject &author) { return messages(author, origin); });
}
