// 10,000 attachment records in every alternate key form, read, classified and sized for their
// preview, against the bare JSON parse of the same bytes.
#include "models/attachment_record.h"
#include "ratio_reporter.h"
#include "views/chat/chat_media_preview_dimensions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonValue sampleRecord(int i)
{
    const QString base = QStringLiteral("https://cdn.korvel.uz/files/%1/").arg(i % 97);
    switch (i % 6) {
    case 0:
        return QJsonObject{{"url", base + "photo.png"}, {"filename", "photo.png"}, {"size", 482130 + i}, {"content_type", "image/png"},
                           {"width", 1920}, {"height", 1080}, {"thumbnail_url", base + "photo_thumb.jpg"}};
    case 1:
        return QJsonObject{{"url", base + "clip.mp4?sig=abc"}, {"fileName", "clip.mp4"}, {"file_size", QString::number(9000000 + i)},
                           {"contentType", "video/mp4"}, {"w", "1280"}, {"h", 720.0}, {"posterUrl", base + "poster.jpg"},
                           {"duration_seconds", "75.5"}};
    case 2:
        return QJsonObject{{"url", base + "voice.ogg"}, {"fileSize", 123456}, {"type", "audio/ogg"}, {"duration", 12.25}};
    case 3:
        return QJsonObject{{"url", base + "report%20final.pdf?x=1"}, {"filename", "file"}, {"size", "  2048 "}};
    case 4:
        return QJsonValue(base + "archive.tar.gz");
    default:
        return QJsonObject{{"url", base + "notes.txt"}, {"filename", QJsonValue(QJsonValue::Null)}, {"size", "12.9"}, {"width", QJsonValue(QJsonValue::Null)}, {"thumbnail", QJsonValue(QJsonValue::Null)}};
    }
}

const QByteArray &recordsJson()
{
    static const QByteArray bytes = [] {
        QJsonArray all;
        for (int i = 0; i < 10000; ++i)
            all.append(sampleRecord(i));
        return QJsonDocument(all).toJson(QJsonDocument::Compact);
    }();
    return bytes;
}

void BM_AttachmentJsonParseOnly(benchmark::State &state)
{
    const QByteArray &bytes = recordsJson();
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_AttachmentJsonParseOnly)->Unit(benchmark::kMillisecond);

void BM_ReadAttachmentRecords(benchmark::State &state)
{
    const QByteArray &bytes = recordsJson();
    for (auto _ : state) {
        const QJsonArray array = QJsonDocument::fromJson(bytes).array();
        int images = 0;
        double area = 0;
        for (const QJsonValue &v : array) {
            const auto record = AttachmentRecord::tryFromRaw(v);
            if (!record)
                continue;
            const AttachmentCategory category = record->category();
            if (category == AttachmentCategory::image || category == AttachmentCategory::video) {
                const QSizeF size = ChatMediaPreviewDimensions::calculateMediaSize(record->height, record->width, 400);
                area += size.width() * size.height();
                images += category == AttachmentCategory::image;
            }
        }
        benchmark::DoNotOptimize(images);
        benchmark::DoNotOptimize(area);
    }
}
BENCHMARK(BM_ReadAttachmentRecords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    std::printf("records: 10000 attachment records, %.2f MB of JSON\n", recordsJson().size() / 1e6);
    return runBenchmarksWithRatios(argc, argv, {{"BM_ReadAttachmentRecords", "BM_AttachmentJsonParseOnly", 1.5}});
}
