#include "views/common/image_cropper_controller.h"
#include "views/common/image_cropper_stage.h"

#include "utils/gif_encoder.h"
#include "utils/manual_app_timer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QByteArray cropperPng(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// An animated GIF of `count` frames of `delayCs` hundredths each, colours cycling.
QByteArray cropperGif(int count, int delayCs, QSize size = {60, 40})
{
    GifEncodeJob job{size.width(), size.height(), {}};
    for (int i = 0; i < count; ++i) {
        QImage frame(size, QImage::Format_RGBA8888_Premultiplied);
        frame.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
        job.frames.append({QByteArray(reinterpret_cast<const char *>(frame.constBits()), frame.sizeInBytes()), delayCs});
    }
    return GifEncoder::encode(job).bytes;
}

class ImageCropperControllerTest : public ::testing::Test {
protected:
    void load(const QByteArray &bytes, CropShape shape = CropShapes::Circle)
    {
        cropper.setShape(shape);
        cropper.setStageWidth(350);
        cropper.loadBytes(bytes);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !cropper.loading(); }, 20000));
    }
    QString saveAndWait()
    {
        QSignalSpy saved(&cropper, &ImageCropperController::saved);
        cropper.save();
        EXPECT_TRUE(QTest::qWaitFor([&] { return saved.count() > 0 || (!cropper.processing() && !cropper.errorText().isEmpty()); }, 60000));
        return saved.isEmpty() ? QString() : saved.first().first().toString();
    }

    ManualAppTimer timer;
    ImageCropperController cropper;
};
} // namespace

TEST_F(ImageCropperControllerTest, StillImageSavesAPngAtTheShapesSizeInAPrivateFolder)
{
    QStandardPaths::setTestModeEnabled(true);
    // A fresh folder (the test-mode cache), so the folder's rights are the ones made here.
    QDir(ImageCropperController::outputFolder()).removeRecursively();
    load(cropperPng({800, 400}, Qt::red), CropShapes::Banner);
    EXPECT_FALSE(cropper.animatedSource());
    EXPECT_FALSE(cropper.animatedMode());
    EXPECT_EQ(cropper.frameCount(), 1);
    EXPECT_EQ(cropper.cropSize(), QSizeF(300, 100));
    const QString path = saveAndWait();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("korvel_crop_")));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".png")));
    EXPECT_EQ(QFile::permissions(QFileInfo(path).absolutePath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    const QImage written(path);
    EXPECT_EQ(written.size(), QSize(960, 320));
    EXPECT_EQ(QColor(written.pixel(480, 160)).rgb(), QColor(Qt::red).rgb());
    EXPECT_TRUE(ImageCropperController::removeOutput(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(ImageCropperController::removeOutput(QStringLiteral("/etc/hostname"))) << "only our own outputs";
}

TEST_F(ImageCropperControllerTest, AnimatedSourceOpensPlayingAndSavesAGif)
{
    QStandardPaths::setTestModeEnabled(true);
    load(cropperGif(6, 10));
    ASSERT_TRUE(cropper.animatedSource());
    EXPECT_TRUE(cropper.animatedMode());
    EXPECT_TRUE(cropper.playing());
    EXPECT_NEAR(cropper.totalSeconds(), 0.6, 1e-9);
    EXPECT_TRUE(cropper.trimShown());
    EXPECT_EQ(cropper.windowBadge(), QStringLiteral("0.6s \u2022 GIF"));
    // The preview steps through the window on the injected clock, wrapping at its end.
    EXPECT_EQ(cropper.previewIndex(), 0);
    timer.advance(100);
    EXPECT_EQ(cropper.previewIndex(), 1);
    timer.advance(500);
    EXPECT_EQ(cropper.previewIndex(), 0);

    cropper.setCover(3);
    EXPECT_FALSE(cropper.playing()) << "moving the cover stops the preview";
    EXPECT_EQ(cropper.displayIndex(), 3);
    const QString path = saveAndWait();
    ASSERT_TRUE(path.endsWith(QStringLiteral(".gif")));
    QImageReader reader(path);
    EXPECT_EQ(reader.size(), QSize(240, 240));
    EXPECT_EQ(reader.imageCount(), 6);
    ImageCropperController::removeOutput(path);
}

TEST_F(ImageCropperControllerTest, TrimCoverAndModes)
{
    load(cropperGif(30, 10)); // 3 s
    cropper.setTrim(1.0, 1.05);
    EXPECT_NEAR(cropper.trimEnd() - cropper.trimStart(), 0.2, 1e-9);
    EXPECT_EQ(cropper.trimStartIndex(), 10);
    EXPECT_EQ(cropper.coverIndex(), 10) << "the cover follows the window's start";
    cropper.setCover(11);
    EXPECT_FALSE(cropper.coverFromStart());
    cropper.coverFromStartNow();
    EXPECT_TRUE(cropper.coverFromStart());
    EXPECT_EQ(cropper.coverIndex(), 10);

    cropper.selectStaticMode();
    EXPECT_FALSE(cropper.animatedMode());
    EXPECT_FALSE(cropper.trimShown());
    EXPECT_EQ(cropper.coverMin(), 0);
    EXPECT_EQ(cropper.coverMax(), 29) << "any frame may be the still";
    EXPECT_EQ(timer.pendingCount(), 0) << "no preview in static mode";
    cropper.selectAnimatedMode();
    EXPECT_TRUE(cropper.playing());
    EXPECT_EQ(timer.pendingCount(), 1);
}

TEST_F(ImageCropperControllerTest, FramingStaysCoveringThroughZoomPanAndTurns)
{
    load(cropperPng({800, 400}, Qt::blue));
    cropper.beginGesture({0, 0});
    cropper.updateGesture({500, 500}, 1.0);
    EXPECT_EQ(cropper.offset(), QPointF(120, 0));
    cropper.rotateClockwise();
    EXPECT_EQ(cropper.quarterTurns(), 1);
    EXPECT_EQ(cropper.offset(), QPointF(0, 120));
    for (int i = 0; i < 40; ++i)
        cropper.wheel(-120);
    EXPECT_DOUBLE_EQ(cropper.zoom(), 4.0);
    for (int i = 0; i < 40; ++i)
        cropper.wheel(120);
    EXPECT_DOUBLE_EQ(cropper.zoom(), 1.0);
    cropper.rotateClockwise();
    cropper.rotateClockwise();
    cropper.rotateClockwise();
    EXPECT_EQ(cropper.quarterTurns(), 0);
    cropper.resetTransform();
    EXPECT_EQ(cropper.offset(), QPointF());
}

TEST_F(ImageCropperControllerTest, UndecodableSourceShowsTheLoadFailure)
{
    load(QByteArray("definitely not a picture"));
    EXPECT_FALSE(cropper.sourceKnown());
    EXPECT_FALSE(cropper.errorText().isEmpty());
    QSignalSpy saved(&cropper, &ImageCropperController::saved);
    cropper.save();
    EXPECT_FALSE(cropper.processing()) << "nothing to save";
    EXPECT_EQ(saved.count(), 0);
}

TEST_F(ImageCropperControllerTest, OnlyTheFirst160FramesAreDecoded)
{
    load(cropperGif(200, 4, {8, 8}));
    EXPECT_EQ(cropper.frameCount(), 160);
}

// The stage keeps its rounded corners itself (no rectangle clip, no mask effect): the corner
// pixels are cleared, the edge blended, and the picture shows inside.
TEST_F(ImageCropperControllerTest, StagePaintsWithinItsRoundedCorners)
{
    load(cropperPng({400, 400}, Qt::red));
    ImageCropperStage stage;
    stage.setController(&cropper);
    stage.setSize(QSizeF(350, 280));
    stage.setProperty("overlayColor", QColor(Qt::black));
    stage.setProperty("cornerRadius", 12.0);
    QImage canvas(350, 280, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        stage.paint(&painter);
    }
    EXPECT_EQ(canvas.pixelColor(175, 140), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(canvas.pixelColor(349, 279).alpha(), 0);
    EXPECT_EQ(canvas.pixelColor(12, 0).alpha(), 255) << "the straight edge is untouched";
    const int edge = canvas.pixelColor(3, 3).alpha();
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
}
