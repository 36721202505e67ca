#include "upload_test_support.h"

#include "test_clip.h"

#include "l10n/app_localizations.h"
#include "services/conversion_modal_latch.h"
#include "services/image_cropper_helper.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {
// The screen side of the flow, scripted: a picked path, a modal that is built now or later, and a
// cropper that records what it was given.
class ScriptedPickHost final : public ImagePickFlowHost {
public:
    std::optional<QString> pickAnswer;
    bool isMounted = true;
    bool buildModalAtOnce = true;
    QStringList askedExtensions;
    int modalShown = 0;
    int modalClosed = 0;
    std::function<void()> buildModal;
    QStringList errors;
    std::optional<QByteArray> cropperSource;
    CropShape cropperShape = CropShapes::Circle;
    std::optional<UploadBinaryResult> scriptedConversion;
    ApiQueryParams conversionQuery;
    QString conversionType;

    bool mounted() const override { return isMounted; }
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override
    {
        askedExtensions = extensions;
        co_return pickAnswer;
    }
    void showConversionProgress(std::function<void()> built) override
    {
        ++modalShown;
        buildModal = built;
        if (buildModalAtOnce)
            built();
    }
    void closeConversionProgress() override { ++modalClosed; }
    void showError(const QString &message) override { errors << message; }
    QCoro::Task<std::optional<QString>> openCropper(QByteArray source, CropShape shape, QString) override
    {
        cropperSource = source;
        cropperShape = shape;
        co_return QStringLiteral("/cropped.png");
    }
    QCoro::Task<UploadBinaryResult> convertVideo(QString path, QString contentType, ApiQueryParams query) override
    {
        conversionType = contentType;
        conversionQuery = query;
        if (scriptedConversion)
            co_return *scriptedConversion;
        co_return co_await ImagePickFlowHost::convertVideo(path, contentType, query);
    }
};

class ImageCropperHelperTest : public BackendFixture {
protected:
    QString writeSized(const QString &name, qint64 size)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(size));
        return path;
    }
    template<typename T>
    T finish(const Started<T> &started)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return started.done(); }, 120000));
        return started.done() ? started.value() : T{};
    }
    ImageCropperHelper::Result run(CropShape shape = CropShapes::Circle)
    {
        return finish(startTask(ImageCropperHelper::pickCropAndCompress(host, shape, QString())));
    }

    QTemporaryDir dir;
    ScriptedPickHost host;
};
} // namespace

TEST(ConversionModalLatch, ClosesOnceWhicheverComesFirst)
{
    ConversionModalLatch builtFirst;
    EXPECT_FALSE(builtFirst.built());
    EXPECT_TRUE(builtFirst.finish());
    EXPECT_FALSE(builtFirst.built()) << "a rebuild after closing closes nothing";

    ConversionModalLatch finishedFirst;
    EXPECT_FALSE(finishedFirst.finish()) << "nothing to close before the first build";
    EXPECT_TRUE(finishedFirst.built());
    EXPECT_FALSE(finishedFirst.built());
    EXPECT_TRUE(finishedFirst.closed());
}

TEST(ImageCropperHelperRules, VideosByExtensionWithTheirContentTypes)
{
    struct Case {
        QString path;
        bool video;
        QString type;
    };
    const Case cases[] = {
        {QStringLiteral("/a/clip.MOV"), true, QStringLiteral("video/quicktime")},
        {QStringLiteral("/a/clip.webm"), true, QStringLiteral("video/webm")},
        {QStringLiteral("/a/clip.Mp4"), true, QStringLiteral("video/mp4")},
        {QStringLiteral("/a.mp4/photo.png"), false, QString()},
        {QStringLiteral("/a/noext"), false, QString()},
    };
    for (const Case &c : cases) {
        const QString ext = ImageCropperHelper::extensionOf(c.path);
        EXPECT_EQ(ImageCropperHelper::isVideoExtension(ext), c.video) << c.path.toStdString();
        if (c.video)
            EXPECT_EQ(ImageCropperHelper::videoContentType(ext), c.type);
    }
    EXPECT_EQ(CropShapes::conversionShape(CropShapes::Circle), QStringLiteral("square"));
    EXPECT_EQ(CropShapes::conversionShape(CropShapes::RoundedRect), QStringLiteral("square"));
    EXPECT_EQ(CropShapes::conversionShape(CropShapes::Banner), QStringLiteral("banner"));
}

TEST_F(ImageCropperHelperTest, AnImageGoesStraightToTheCropper)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(picture.save(path));
    host.pickAnswer = path;
    const ImageCropperHelper::Result result = run(CropShapes::Banner);
    EXPECT_EQ(result.path, QStringLiteral("/cropped.png"));
    EXPECT_EQ(host.askedExtensions, ImageCropperHelper::kExtensions);
    ASSERT_TRUE(host.cropperSource);
    EXPECT_TRUE(host.cropperSource->startsWith("\x89PNG"));
    EXPECT_EQ(host.cropperShape, CropShapes::Banner);
    EXPECT_EQ(host.modalShown, 0);
}

TEST_F(ImageCropperHelperTest, RefusalsEndQuietlyOrWithTheirToast)
{
    struct Case {
        const char *what;
        std::optional<QString> picked;
        bool mounted;
        QStringList errors;
        bool failure;
    };
    AppLocalizations::load(QStringLiteral("en"));
    const QString empty = writeSized(QStringLiteral("empty.png"), 0);
    const QString hugeImage = writeSized(QStringLiteral("huge.png"), ImageCropperHelper::kMaxImageBytes + 1);
    const QString hugeVideo = writeSized(QStringLiteral("huge.mov"), ImageCropperHelper::kMaxVideoBytes + 1);
    const QString video = writeSized(QStringLiteral("clip.mp4"), 100);
    const Case cases[] = {
        {"picker cancelled", std::nullopt, true, {}, false},
        {"empty image file", empty, true, {}, false},
        {"image over 50 MiB", hugeImage, true, {QStringLiteral("This picture is too large to open.")}, false},
        {"video over 500 MiB", hugeVideo, true, {QStringLiteral("File exceeds the 500 MB limit.")}, false},
        {"view gone before a video is read", video, false, {}, false},
        {"a file that cannot be read", dir.filePath(QStringLiteral("missing.png")), true, {}, true},
    };
    for (const Case &c : cases) {
        host = ScriptedPickHost();
        host.pickAnswer = c.picked;
        host.isMounted = c.mounted;
        const ImageCropperHelper::Result result = run();
        EXPECT_FALSE(result.path) << c.what;
        EXPECT_EQ(result.failure.has_value(), c.failure) << c.what;
        EXPECT_EQ(host.errors, c.errors) << c.what;
        EXPECT_FALSE(host.cropperSource) << c.what;
        EXPECT_EQ(host.modalShown, 0) << c.what;
    }
    AppLocalizations::load(QStringLiteral("uz"));
}

TEST_F(ImageCropperHelperTest, AVideoOfExactly500MiBIsConverted)
{
    host.pickAnswer = writeSized(QStringLiteral("edge.MOV"), ImageCropperHelper::kMaxVideoBytes);
    host.scriptedConversion = UploadBinaryResult{QByteArray("GIF89a-bytes"), std::nullopt, 200};
    const ImageCropperHelper::Result result = run(CropShapes::RoundedRect);
    EXPECT_EQ(result.path, QStringLiteral("/cropped.png"));
    EXPECT_EQ(host.conversionType, QStringLiteral("video/quicktime"));
    EXPECT_EQ(host.conversionQuery, (ApiQueryParams{{QStringLiteral("shape"), QStringLiteral("square")}}));
    EXPECT_EQ(host.cropperSource, QByteArray("GIF89a-bytes"));
    EXPECT_EQ(host.modalClosed, 1);
}

TEST_F(ImageCropperHelperTest, FailedConversionsShowTheirReason)
{
    AppLocalizations::load(QStringLiteral("en"));
    struct Case {
        const char *what;
        UploadBinaryResult answer;
        QString toast;
    };
    const Case cases[] = {
        {"200 with an empty body", {{}, std::nullopt, 200}, QStringLiteral("Upload failed")},
        {"server's reason", {{}, QStringLiteral("Could not convert the video"), 422}, QStringLiteral("Could not convert the video")},
        {"offline", {{}, QStringLiteral("Connect to the internet to do this."), 0}, QStringLiteral("Connect to the internet to do this.")},
    };
    for (const Case &c : cases) {
        host = ScriptedPickHost();
        host.pickAnswer = writeSized(QStringLiteral("clip.webm"), 10);
        host.scriptedConversion = c.answer;
        const ImageCropperHelper::Result result = run();
        EXPECT_FALSE(result.path) << c.what;
        EXPECT_EQ(host.errors, QStringList{c.toast}) << c.what;
        EXPECT_EQ(host.modalClosed, 1) << c.what;
        EXPECT_FALSE(host.cropperSource) << c.what;
    }
    AppLocalizations::load(QStringLiteral("uz"));
}

TEST_F(ImageCropperHelperTest, ConversionEndingBeforeTheModalIsBuiltClosesItOnceAfterTheBuild)
{
    host.pickAnswer = writeSized(QStringLiteral("clip.mp4"), 10);
    host.buildModalAtOnce = false;
    host.scriptedConversion = UploadBinaryResult{QByteArray("GIF89a"), std::nullopt, 200};
    run();
    EXPECT_EQ(host.modalClosed, 0);
    ASSERT_TRUE(host.buildModal);
    host.buildModal();
    EXPECT_EQ(host.modalClosed, 1);
    host.buildModal();
    EXPECT_EQ(host.modalClosed, 1);
}

TEST_F(ImageCropperHelperTest, PickingARealVideoYieldsAGifFromTheBackend)
{
    const QString clip = makeTestClip(dir.filePath(QStringLiteral("clip.mp4")));
    ASSERT_FALSE(clip.isEmpty());
    host.pickAnswer = clip;
    const ImageCropperHelper::Result result = run(CropShapes::Banner);
    EXPECT_EQ(result.path, QStringLiteral("/cropped.png"));
    EXPECT_EQ(host.conversionQuery, (ApiQueryParams{{QStringLiteral("shape"), QStringLiteral("banner")}}));
    ASSERT_TRUE(host.cropperSource);
    const QImage first = QImage::fromData(*host.cropperSource, "GIF");
    EXPECT_EQ(first.size(), QSize(540, 180));
    EXPECT_TRUE(host.errors.isEmpty());
    EXPECT_EQ(host.modalClosed, 1);
}
