#include "config/app_fonts.h"
#include "config/motion_policy.h"
#include "l10n/app_localizations.h"
#include "views/common/attachment_pick_window_host.h"
#include "views/common/image_cropper_controller.h"
#include "views/common/image_pick_window_host.h"
#include "views/common/overlay_host.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// A window with the Korvel module where the picker and the modals open for real.
class ImagePickWindowHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        MotionPolicy::setOverride(true);
        AppFonts::registerStartupFonts();
        engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../qml"));
        window = std::make_unique<QQuickWindow>();
        window->resize(1280, 800);
        window->show();
        // Key presses reach the modals only in the active window.
        window->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        host = OverlayHost::install(window.get(), &engine);
        QObject::connect(host, &OverlayHost::overlayOpened, host, [this](quint64 id, QObject *) { lastOpened = id; });
        // The picker is made in the context's engine.
        QQmlEngine::setContextForObject(window->contentItem(), engine.rootContext());
    }
    void TearDown() override { MotionPolicy::setOverride(std::nullopt); }

    QObject *openedRoute()
    {
        QObject *route = host->object(lastOpened);
        if (route)
            QTest::qWaitFor([route] { return route->property("opened").toBool(); }, 2000);
        return route;
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    OverlayHost *host = nullptr;
    OverlayHost::Id lastOpened = 0;
};
} // namespace

TEST(ImagePickWindowHostFilter, ListsEveryExtensionAsAPattern)
{
    EXPECT_EQ(ImagePickWindowHost::nameFilter({"jpg", "mp4"}), QStringLiteral("Images and videos (*.jpg *.mp4)"));
}

TEST_F(ImagePickWindowHostTest, CropperOpensOnThePickedBytesAndGivesBackTheSavedFile)
{
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));

    ImagePickWindowHost flowHost(window->contentItem());
    QCoro::Task<std::optional<QString>> cropped = flowHost.openCropper(png, CropShape::Circle, QString());
    QObject *route = openedRoute();
    ASSERT_TRUE(route);
    auto *controller = route->findChild<ImageCropperController *>();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(QTest::qWaitFor([controller] { return !controller->property("loading").toBool(); }, 5000));
    emit controller->saved(QStringLiteral("/tmp/cropped.png"));
    EXPECT_EQ(QCoro::waitFor(std::move(cropped)), std::optional<QString>(QStringLiteral("/tmp/cropped.png")));
    EXPECT_EQ(host->openCount(), 0);

    QCoro::Task<std::optional<QString>> closed = flowHost.openCropper(png, CropShape::Banner, QStringLiteral("Banner"));
    route = openedRoute();
    ASSERT_TRUE(route);
    emit route->findChild<ImageCropperController *>()->cancelled();
    EXPECT_EQ(QCoro::waitFor(std::move(closed)), std::nullopt);
}

TEST_F(ImagePickWindowHostTest, CancelledPickerEndsTheFlowQuietly)
{
    ImagePickWindowHost flowHost(window->contentItem());
    QCoro::Task<std::optional<QString>> picked = flowHost.pickFile({"png"});
    ASSERT_TRUE(QTest::qWaitFor([&flowHost] { return flowHost.picker() != nullptr; }, 2000));
    QMetaObject::invokeMethod(flowHost.picker(), "reject");
    EXPECT_EQ(QCoro::waitFor(std::move(picked)), std::nullopt);
    EXPECT_EQ(host->openCount(), 0);
}

TEST_F(ImagePickWindowHostTest, ConversionModalReportsItsBuildAndClosesFromTheFlow)
{
    ImagePickWindowHost flowHost(window->contentItem());
    int built = 0;
    flowHost.showConversionProgress([&built] { ++built; });
    ASSERT_TRUE(openedRoute());
    EXPECT_EQ(built, 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->activeFocusItem() != nullptr; }, 2000));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(host->openCount(), 1) << "the user cannot close it";
    flowHost.closeConversionProgress();
    EXPECT_EQ(host->openCount(), 0);
    flowHost.closeConversionProgress(); // once closed, again is harmless
}

TEST(AttachmentPickWindowHostFilter, ExtensionsWinOverTheKindAndAreOnlyNameParts)
{
    AppLocalizations::load(QStringLiteral("en"));
    using Kind = AttachmentPickHost::FileKind;
    EXPECT_EQ(AttachmentPickWindowHost::nameFilters({"PDF", ".docx", "*", "../x", "a b"}, Kind::Image),
              QStringList{QStringLiteral("Allowed files (*.pdf *.docx)")});
    EXPECT_EQ(AttachmentPickWindowHost::nameFilters({"*"}, Kind::Any), QStringList{QStringLiteral("Allowed files (*)")});
    EXPECT_EQ(AttachmentPickWindowHost::nameFilters({}, Kind::Any), QStringList{QStringLiteral("All files (*)")});
    EXPECT_TRUE(AttachmentPickWindowHost::nameFilters({}, Kind::Audio).first().startsWith(QStringLiteral("Audio (*.mp3 ")));
    EXPECT_TRUE(AttachmentPickWindowHost::nameFilters({}, Kind::Media).first().contains(QStringLiteral("*.png")));
    EXPECT_TRUE(AttachmentPickWindowHost::nameFilters({}, Kind::Media).first().contains(QStringLiteral("*.mp4")));
    AppLocalizations::load(QStringLiteral("uz"));
}

TEST_F(ImagePickWindowHostTest, ChosenFileComesBackFromEitherPicker)
{
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString path = files.filePath(QStringLiteral("worksheet.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();
    const auto choose = [&path](QObject *picker) {
        picker->setProperty("selectedFile", QUrl::fromLocalFile(path));
        // The dialog's own accept() takes the choice from its file list: say "accepted" as it would.
        QMetaObject::invokeMethod(picker, "accepted");
    };

    ImagePickWindowHost imageHost(window->contentItem());
    QCoro::Task<std::optional<QString>> picture = imageHost.pickFile({"png"});
    ASSERT_TRUE(QTest::qWaitFor([&imageHost] { return imageHost.picker() != nullptr; }, 2000));
    choose(imageHost.picker());
    EXPECT_EQ(QCoro::waitFor(std::move(picture)), std::optional<QString>(path));

    AttachmentPickWindowHost attachmentHost(window->contentItem());
    QCoro::Task<QList<AttachmentPickHost::Picked>> picked = attachmentHost.pickFiles(true, {}, AttachmentPickHost::FileKind::Any);
    ASSERT_TRUE(QTest::qWaitFor([&attachmentHost] { return attachmentHost.picker() != nullptr; }, 2000));
    EXPECT_EQ(attachmentHost.picker()->property("fileMode").toInt(), 1) << "many files at once";
    choose(attachmentHost.picker());
    const QList<AttachmentPickHost::Picked> chosen = QCoro::waitFor(std::move(picked));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().location, QUrl::fromLocalFile(path));
    EXPECT_EQ(chosen.first().displayName, QStringLiteral("worksheet.png"));

    // Cancelled: nothing.
    QCoro::Task<QList<AttachmentPickHost::Picked>> none = attachmentHost.pickFiles(false, {"pdf"}, AttachmentPickHost::FileKind::Any);
    ASSERT_TRUE(QTest::qWaitFor([&attachmentHost] { return attachmentHost.picker() != nullptr; }, 2000));
    QMetaObject::invokeMethod(attachmentHost.picker(), "reject");
    EXPECT_TRUE(QCoro::waitFor(std::move(none)).isEmpty());
}
