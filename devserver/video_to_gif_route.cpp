#include "video_to_gif_route.h"

#include "access_rule.h"
#include "dev_json.h"
#include "dev_router.h"
#include "multipart_form.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
using Status = QHttpServerResponder::StatusCode;
}

QStringList VideoToGifRoute::ffmpegArguments(const QString &input, const QString &output, bool banner)
{
    const QString size = banner ? QStringLiteral("540:180") : QStringLiteral("240:240");
    // Cover the frame, then one palette for the whole clip.
    const QString filter = QStringLiteral("fps=12,scale=%1:force_original_aspect_ratio=increase,crop=%1,"
                                          "split[a][b];[a]palettegen=max_colors=256[p];[b][p]paletteuse=dither=bayer")
                               .arg(size);
    return {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-nostdin"),
            QStringLiteral("-y"),           QStringLiteral("-t"),        QStringLiteral("10"),    QStringLiteral("-i"),
            input,                          QStringLiteral("-an"),       QStringLiteral("-filter_complex"), filter,
            QStringLiteral("-loop"),        QStringLiteral("0"),         QStringLiteral("-f"),    QStringLiteral("gif"),
            output};
}

VideoToGifRoute::Outcome VideoToGifRoute::convert(const QByteArray &video, bool banner)
{
    if (video.isEmpty())
        return {{}, QStringLiteral("Empty video")};
    if (video.size() > kMaxInputBytes)
        return {{}, QStringLiteral("Video too large")};
    QTemporaryDir dir;
    if (!dir.isValid())
        return {{}, QStringLiteral("No temporary folder")};
    // Our own names: nothing the uploader chose reaches the command line.
    const QString input = dir.filePath(QStringLiteral("input.bin"));
    const QString output = dir.filePath(QStringLiteral("output.gif"));
    QFile in(input);
    if (!in.open(QIODevice::WriteOnly) || in.write(video) != video.size())
        return {{}, QStringLiteral("Cannot stage the video")};
    in.close();
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), ffmpegArguments(input, output, banner));
    if (!ffmpeg.waitForStarted(10000))
        return {{}, QStringLiteral("ffmpeg did not start")};
    if (!ffmpeg.waitForFinished(kTimeoutMs)) {
        ffmpeg.kill();
        ffmpeg.waitForFinished(5000);
        return {{}, QStringLiteral("Conversion timed out")};
    }
    if (ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return {{}, QStringLiteral("Could not convert the video")};
    QFile out(output);
    if (!out.open(QIODevice::ReadOnly) || out.size() > kMaxOutputBytes)
        return {{}, QStringLiteral("Could not convert the video")};
    const QByteArray gif = out.readAll();
    if (gif.isEmpty())
        return {{}, QStringLiteral("Could not convert the video")};
    return {gif, {}};
}

void VideoToGifRoute::install(DevRouter &router)
{
    router.add(QHttpServerRequest::Method::Post, QStringLiteral("/api/v1/upload/video-to-gif"), [](const DevRequest &request) {
        const QByteArray body = request.http.body();
        if (body.size() > kMaxInputBytes + 64 * 1024)
            return DevJson::error(Status::PayloadTooLarge, QStringLiteral("Request body too large"));
        const auto form = MultipartForm::parse(AccessRule::header(request.http, QByteArrayLiteral("Content-Type")), body);
        if (!form)
            return DevJson::error(Status::BadRequest, QStringLiteral("Malformed multipart body"));
        const MultipartForm::Part *file = form->part(QStringLiteral("file"));
        if (!file || file->fileName.isEmpty())
            return DevJson::error(Status::BadRequest, QStringLiteral("A file part named \"file\" is required"));
        if (!file->contentType.toLower().startsWith("video/"))
            return DevJson::error(Status::UnsupportedMediaType, QStringLiteral("Only video files can be converted"));
        const bool banner = request.query.queryItemValue(QStringLiteral("shape")) == QLatin1StringView("banner");
        const Outcome outcome = convert(file->data, banner);
        if (!outcome.error.isEmpty())
            return DevJson::error(Status::UnprocessableEntity, outcome.error);
        return QHttpServerResponse(QByteArrayLiteral("image/gif"), outcome.gif);
    });
}
