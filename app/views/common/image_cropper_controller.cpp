#include "views/common/image_cropper_controller.h"

#include "l10n/app_localizations.h"
#include "utils/gif_encoder.h"
#include "utils/image_frame_decoder.h"

#include <QBuffer>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>

namespace {
// A picked file is read whole, so it is bounded before it is read.
constexpr qint64 kMaxSourceFileBytes = 50LL * 1024 * 1024;

QString cropperText(const QString &key)
{
    const AppLocalizations l10n = AppLocalizations::current();
    if (key == QLatin1StringView("failed"))
        return l10n.failedToLoadImage();
    if (key == QLatin1StringView("tooLarge"))
        return l10n.imageTooLargeToOpen();
    return l10n.croppingFailed();
}

QString oneDecimal(double v)
{
    return QString::number(v, 'f', 1);
}
} // namespace

ImageCropperController::ImageCropperController(QObject *parent) : QObject(parent) {}

ImageCropperController::~ImageCropperController()
{
    *m_alive = false;
    stopPlayback();
}

void ImageCropperController::setShape(CropShape shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    clampOffset();
    emit changed();
}

QString ImageCropperController::title() const
{
    if (!m_title.isEmpty())
        return m_title;
    const AppLocalizations l10n = AppLocalizations::current();
    switch (m_shape) {
    case CropShapes::Banner:
        return l10n.changeBanner();
    case CropShapes::RoundedRect:
        return l10n.changeIcon();
    case CropShapes::Circle:
        break;
    }
    return l10n.changeAvatar();
}

void ImageCropperController::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit changed();
}

int ImageCropperController::coverMin() const
{
    return m_animatedMode ? m_window.startIndex : 0;
}

int ImageCropperController::coverMax() const
{
    return m_animatedMode ? std::max(m_window.startIndex, m_window.endIndex) : std::max(frameCount() - 1, 0);
}

int ImageCropperController::displayIndex() const
{
    if (m_frames.isEmpty())
        return -1;
    const int index = (m_animatedMode && m_playing) ? m_window.previewIndex : m_window.coverIndex;
    return std::clamp(index, 0, frameCount() - 1);
}

QImage ImageCropperController::displayImage() const
{
    const int index = displayIndex();
    return index < 0 ? QImage() : m_frames.at(index);
}

void ImageCropperController::setZoom(double zoom)
{
    zoom = std::clamp(zoom, ImageCropperMath::kMinZoom, ImageCropperMath::kMaxZoom);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    clampOffset();
    emit changed();
}

void ImageCropperController::setStageWidth(double width)
{
    width = std::min(width, ImageCropperMath::kMaxStageWidth);
    if (qFuzzyCompare(width, m_stageWidth))
        return;
    m_stageWidth = width;
    clampOffset();
    emit changed();
}

QString ImageCropperController::windowBadge() const
{
    return oneDecimal(std::clamp(m_trimEnd - m_trimStart, 0.1, 10.0)) + QStringLiteral("s \u2022 GIF");
}

QString ImageCropperController::windowText() const
{
    return oneDecimal(m_trimStart) + QStringLiteral("s \u2013 ") + oneDecimal(m_trimEnd) + QStringLiteral("s (")
           + oneDecimal(std::clamp(m_trimEnd - m_trimStart, 0.1, 10.0)) + QStringLiteral("s)");
}

QString ImageCropperController::outputFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath() + QStringLiteral("/korvel-") + QString::number(QRandomGenerator::global()->generate());
    const QString folder = base + QStringLiteral("/crops");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

bool ImageCropperController::removeOutput(const QString &path)
{
    const QFileInfo info(path);
    if (info.absoluteDir().canonicalPath() != QDir(outputFolder()).canonicalPath()
        || !info.fileName().startsWith(QLatin1StringView("korvel_crop_")))
        return false;
    return QFile::remove(info.absoluteFilePath());
}

void ImageCropperController::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        applyDecoded({}, {}, QStringLiteral("cannot open"));
        return;
    }
    if (file.size() > kMaxSourceFileBytes) {
        m_loading = false;
        m_errorText = cropperText(QStringLiteral("tooLarge"));
        qDebug() << "[ImageCropperController] Media decoding failed: file too large";
        emit changed();
        return;
    }
    loadBytes(file.readAll());
}

void ImageCropperController::loadBytes(const QByteArray &bytes)
{
    m_loading = true;
    emit changed();
    ImageFrameDecoder::Limits limits;
    limits.maxFrames = ImageCropperMath::kMaxDecodedFrames;
    // Twice the largest output is all any framing shows.
    const QSize still = CropShapes::stillSize(m_shape);
    limits.maxSide = 2 * std::max(still.width(), still.height());
    auto result = std::make_shared<ImageFrameDecoder::Result>();
    QThread *worker = QThread::create([bytes, limits, result] { *result = ImageFrameDecoder::decode(bytes, limits); });
    QPointer<ImageCropperController> self(this);
    connect(worker, &QThread::finished, this, [self, result] {
        if (self)
            self->applyDecoded(std::move(result->frames), std::move(result->codecDelaysMs), result->error);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void ImageCropperController::applyDecoded(QList<QImage> frames, QList<int> codecDelays, const QString &error)
{
    m_loading = false;
    if (frames.isEmpty()) {
        qDebug().noquote() << "[ImageCropperController] Media decoding failed:" << (error.isEmpty() ? QStringLiteral("No image frames decoded") : error);
        m_errorText = cropperText(QStringLiteral("failed"));
        emit changed();
        return;
    }
    QList<int> display;
    for (int delay : codecDelays)
        display.append(ImageCropperMath::displayMs(delay));
    m_frames = std::move(frames);
    m_timeline = ImageCropperMath::Timeline::fromDurations(display);
    m_sourceSize = m_frames.first().size();
    m_animatedSource = m_frames.size() > 1;
    m_animatedMode = m_animatedSource;
    m_trimStart = 0;
    m_trimEnd = std::min(m_timeline.totalSeconds, ImageCropperMath::kMaxWindowSeconds);
    m_coverFromStart = true;
    recomputeWindow();
    m_window.previewIndex = m_window.coverIndex = m_window.startIndex;
    m_zoom = 1.0;
    m_offset = {};
    m_quarterTurns = 0;
    clampOffset();
    emit changed();
    emit frameChanged();
    if (m_animatedMode && m_playing)
        startPlayback();
}

void ImageCropperController::recomputeWindow()
{
    m_window = ImageCropperMath::windowIndices(m_timeline, m_trimStart, m_trimEnd, m_coverFromStart, m_window.coverIndex,
                                               m_window.previewIndex);
}

void ImageCropperController::clampOffset()
{
    if (m_sourceSize.isEmpty())
        return;
    m_offset = ImageCropperMath::clampOffset(m_offset, cropSize(), QSizeF(m_sourceSize), m_quarterTurns, m_zoom);
}

void ImageCropperController::setTrim(double start, double end)
{
    if (m_processing || !sourceKnown())
        return;
    const auto [a, b] = ImageCropperMath::moveTrim(start, end, m_trimStart, m_trimEnd, m_timeline.totalSeconds);
    m_trimStart = a;
    m_trimEnd = b;
    recomputeWindow();
    emit changed();
    emit frameChanged();
}

void ImageCropperController::setCover(double value)
{
    if (m_processing || coverMin() >= coverMax())
        return;
    const int index = std::clamp(int(std::round(value)), coverMin(), coverMax());
    stopPlayback();
    m_playing = false;
    m_window.coverIndex = m_window.previewIndex = index;
    m_coverFromStart = index == coverMin();
    emit changed();
    emit frameChanged();
}

void ImageCropperController::coverFromStartNow()
{
    if (m_processing)
        return;
    m_coverFromStart = true;
    m_window.coverIndex = m_window.previewIndex = m_animatedMode ? m_window.startIndex : 0;
    emit changed();
    emit frameChanged();
}

void ImageCropperController::togglePlaying()
{
    m_playing = !m_playing;
    if (m_playing) {
        m_window.previewIndex = m_window.coverIndex;
        startPlayback();
    } else {
        stopPlayback();
    }
    emit changed();
    emit frameChanged();
}

void ImageCropperController::selectStaticMode()
{
    if (m_processing)
        return;
    stopPlayback();
    m_animatedMode = false;
    m_playing = false;
    emit changed();
    emit frameChanged();
}

void ImageCropperController::selectAnimatedMode()
{
    if (m_processing)
        return;
    m_animatedMode = true;
    m_playing = true;
    m_window.previewIndex = m_window.coverIndex;
    startPlayback();
    emit changed();
    emit frameChanged();
}

void ImageCropperController::startPlayback()
{
    stopPlayback();
    if (m_animatedSource && m_animatedMode && m_playing && m_frames.size() > 1)
        scheduleNextFrame();
}

void ImageCropperController::stopPlayback()
{
    if (m_playbackTimer) {
        AppTimer::current().cancel(m_playbackTimer);
        m_playbackTimer = 0;
    }
}

void ImageCropperController::scheduleNextFrame()
{
    stopPlayback();
    if (!m_animatedMode || !m_playing)
        return;
    const int index = std::clamp(m_window.previewIndex, m_window.startIndex, m_window.endIndex);
    const int delay = ImageCropperMath::previewMs(m_timeline.durationsMs.value(index, 100));
    std::weak_ptr<bool> alive = m_alive;
    m_playbackTimer = AppTimer::current().schedule(delay, [this, alive] {
        if (alive.expired())
            return;
        m_playbackTimer = 0;
        if (!m_animatedMode || !m_playing)
            return;
        const int i = m_window.previewIndex;
        m_window.previewIndex = (i >= m_window.endIndex || i < m_window.startIndex) ? m_window.startIndex : i + 1;
        emit changed();
        emit frameChanged();
        scheduleNextFrame();
    });
}

void ImageCropperController::wheel(double verticalDelta)
{
    setZoom(ImageCropperMath::wheelZoom(m_zoom, verticalDelta));
}

void ImageCropperController::beginGesture(QPointF focal)
{
    m_gestureZoom = m_zoom;
    m_gestureOffset = m_offset;
    m_gestureFocal = focal;
}

void ImageCropperController::updateGesture(QPointF focal, double scale)
{
    m_zoom = std::clamp(m_gestureZoom * scale, ImageCropperMath::kMinZoom, ImageCropperMath::kMaxZoom);
    m_offset = m_gestureOffset + (focal - m_gestureFocal);
    clampOffset();
    emit changed();
}

void ImageCropperController::rotateClockwise()
{
    if (m_processing)
        return;
    m_quarterTurns = (m_quarterTurns + 1) % 4;
    m_offset = ImageCropperMath::turnOffset(m_offset);
    clampOffset();
    emit changed();
}

void ImageCropperController::resetTransform()
{
    if (m_processing)
        return;
    m_zoom = 1.0;
    m_offset = {};
    m_quarterTurns = 0;
    clampOffset();
    emit changed();
}

QImage ImageCropperController::renderFrame(int index, QSize output) const
{
    QImage out(output, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const QSizeF crop = cropSize();
    const double k = output.width() / crop.width();
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(ImageCropperMath::pictureTransform(QSizeF(output), crop, QSizeF(m_sourceSize), m_offset, m_zoom,
                                                            m_quarterTurns, k));
    painter.drawImage(QPointF(0, 0), m_frames.at(index));
    return out;
}

void ImageCropperController::save()
{
    if (!sourceKnown() || m_processing)
        return;
    stopPlayback();
    m_processing = true;
    emit changed();

    const bool gif = m_animatedSource && m_animatedMode && m_frames.size() >= 2;
    if (!gif) {
        const QImage still = renderFrame(std::clamp(m_window.coverIndex, 0, frameCount() - 1), CropShapes::stillSize(m_shape));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!still.save(&buffer, "PNG") || png.isEmpty()) {
            finishSave({}, {}, QStringLiteral("Failed to extract image byte data"));
            return;
        }
        finishSave(png, QStringLiteral(".png"), {});
        return;
    }
    const QList<int> selection = ImageCropperMath::exportSelection(m_timeline, m_window);
    const QSize size = CropShapes::gifSize(m_shape);
    GifEncodeJob job{size.width(), size.height(), {}};
    for (const ImageCropperMath::GifFrameChoice &choice : ImageCropperMath::groupForGif(m_timeline, selection)) {
        QImage frame = renderFrame(choice.frameIndex, size).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        if (frame.isNull())
            continue;
        job.frames.append({QByteArray(reinterpret_cast<const char *>(frame.constBits()), frame.sizeInBytes()), choice.delayCentiseconds});
    }
    QPointer<ImageCropperController> self(this);
    GifEncoder::encodeInWorker(std::move(job), this, [self](GifEncodeResult result) {
        if (self)
            self->finishSave(result.bytes, QStringLiteral(".gif"), result.error);
    });
}

void ImageCropperController::finishSave(const QByteArray &bytes, const QString &extension, const QString &failure)
{
    QString problem = failure;
    QString path;
    if (problem.isEmpty()) {
        // Each output is a new file with a name nobody can guess, in a folder only this user reads.
        path = outputFolder() + QStringLiteral("/korvel_crop_") + QString::number(QDateTime::currentMSecsSinceEpoch()) + u'_'
               + QString::number(QRandomGenerator::global()->generate64(), 36) + extension;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            problem = QStringLiteral("cannot write the output file");
            file.close();
            QFile::remove(path);
        }
    }
    m_processing = false;
    if (!problem.isEmpty()) {
        qDebug().noquote() << "[ImageCropperController] Crop failed:" << problem;
        m_errorText = cropperText(QStringLiteral("crop"));
        emit changed();
        return;
    }
    emit changed();
    emit saved(path);
}

void ImageCropperController::cancel()
{
    if (m_processing)
        return;
    stopPlayback();
    emit cancelled();
}
