#include "input_test_support.h"
#include "services/app_clipboard.h"
#include "utils/app_clock.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray bmpWithZeroAlpha()
{
    // 2x1, 32 bits, a V4 header with an alpha mask, every alpha byte 0.
    QByteArray bmp(14 + 108 + 8, '\0');
    auto *d = reinterpret_cast<uchar *>(bmp.data());
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<quint32>(bmp.size(), d + 2);
    qToLittleEndian<quint32>(14 + 108, d + 10);
    uchar *h = d + 14;
    qToLittleEndian<quint32>(108, h);
    qToLittleEndian<qint32>(2, h + 4);
    qToLittleEndian<qint32>(1, h + 8);
    qToLittleEndian<quint16>(1, h + 12);
    qToLittleEndian<quint16>(32, h + 14);
    qToLittleEndian<quint32>(3, h + 16);
    qToLittleEndian<quint32>(8, h + 20);
    qToLittleEndian<quint32>(0x00ff0000, h + 40);
    qToLittleEndian<quint32>(0x0000ff00, h + 44);
    qToLittleEndian<quint32>(0x000000ff, h + 48);
    qToLittleEndian<quint32>(0xff000000, h + 52);
    uchar *p = d + 14 + 108;
    const uchar pixels[8] = {0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0};
    std::copy(pixels, pixels + 8, p);
    return bmp;
}

class AppClipboardTest : public ::testing::Test {
protected:
    ManualAppTimer timer{QDateTime(QDate(2026, 12, 15), QTime(9, 30, 5, 42), Qt::UTC)};
    QTemporaryDir base;
    ScriptedHostChannel host{ScriptedHostChannel::Which::input};

    void SetUp() override
    {
        AppClock::setTimeZoneOverride(QTimeZone::utc());
        AppClipboard::setStagingBaseForTest(base.path());
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        AppClipboard::setStagingBaseForTest({});
        AppClock::setTimeZoneOverride(std::nullopt);
    }
    QString folder() const { return base.filePath(QStringLiteral("korvel_clipboard")); }
};

TEST(AppClipboardText, LineEndingsBecomeLineFeeds)
{
    EXPECT_EQ(AppClipboard::normalizeLineEndings(QStringLiteral("a\r\nb\rc")), QStringLiteral("a\nb\nc"));
    EXPECT_EQ(AppClipboard::normalizeLineEndings(QStringLiteral("a\nb")), QStringLiteral("a\nb"));
    EXPECT_EQ(AppClipboard::normalizeLineEndings(QStringLiteral("\r\r\n")), QStringLiteral("\n\n"));
}

TEST_F(AppClipboardTest, PlainTextFallsBackToTheHostWhenTheToolkitHasNone)
{
    int reads = 0;
    host.script = [&](const QString &method, const QVariant &) {
        if (method == "hasClipboardText")
            return MethodResult::success(true);
        if (method == "readClipboardText")
            return ++reads < 3 ? MethodResult::success(QVariant()) : MethodResult::success(QStringLiteral("x\r\ny"));
        return MethodResult::notImplemented();
    };
    const qint64 start = timer.elapsedMs();
    EXPECT_EQ(runInputTask(AppClipboard::readPlainText(), timer).value(), std::optional<QString>(QStringLiteral("x\ny")));
    EXPECT_EQ(reads, 3);
    EXPECT_LE(timer.elapsedMs() - start, 95 + 10);

    // The toolkit's own text wins without asking the host.
    host.calls.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("local\r"));
    EXPECT_EQ(runInputTask(AppClipboard::readPlainText(), timer).value(), std::optional<QString>(QStringLiteral("local\n")));
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(AppClipboardTest, NothingOnTheClipboardStopsAfterOneAttempt)
{
    host.script = [](const QString &, const QVariant &) { return MethodResult::success(QVariant()); };
    const ClipboardRichPayload payload = runInputTask(AppClipboard::readRichPayload(), timer).value();
    EXPECT_FALSE(payload.hasFiles());
    EXPECT_FALSE(payload.text.has_value());
    EXPECT_EQ(host.calls.count("readClipboardPayload"), 1);
}

TEST_F(AppClipboardTest, RichPayloadKinds)
{
    // Files: empty entries are skipped.
    host.script = [](const QString &method, const QVariant &) {
        if (method == "readClipboardPayload")
            return MethodResult::success(QVariantMap{{"kind", "files"}, {"paths", QVariantList{"", "/a/b.txt", QVariant(), "/c.png"}}});
        return MethodResult::success(false);
    };
    ClipboardRichPayload payload = runInputTask(AppClipboard::readRichPayload(), timer).value();
    EXPECT_EQ(payload.files, (QStringList{"/a/b.txt", "/c.png"}));
    EXPECT_FALSE(payload.isTempFiles);

    // Text is normalised.
    host.script = [](const QString &method, const QVariant &) {
        if (method == "readClipboardPayload")
            return MethodResult::success(QVariantMap{{"kind", "text"}, {"text", "a\r\nb"}});
        return MethodResult::success(false);
    };
    payload = runInputTask(AppClipboard::readRichPayload(), timer).value();
    EXPECT_EQ(payload.text, std::optional<QString>("a\nb"));

    // Only empty paths while rich content is reported: every attempt is made, then text.
    host.calls.clear();
    host.script = [](const QString &method, const QVariant &) {
        if (method == "readClipboardPayload")
            return MethodResult::success(QVariantMap{{"kind", "files"}, {"paths", QVariantList{"", ""}}});
        if (method == "hasClipboardRichContent")
            return MethodResult::success(true);
        return MethodResult::success(false);
    };
    payload = runInputTask(AppClipboard::readRichPayload(), timer).value();
    EXPECT_FALSE(payload.hasFiles());
    EXPECT_EQ(host.calls.count("readClipboardPayload"), 4);
}

TEST_F(AppClipboardTest, ACopiedScreenshotIsStagedAsAnOpaquePng)
{
    const QByteArray bmp = bmpWithZeroAlpha();
    host.script = [&](const QString &method, const QVariant &) {
        if (method == "readClipboardPayload")
            return MethodResult::success(QVariantMap{{"kind", "image"}, {"format", "BMP"}, {"bytes", bmp}});
        return MethodResult::success(false);
    };
    const ClipboardRichPayload payload = runInputTask(AppClipboard::readRichPayload(), timer).value();
    ASSERT_EQ(payload.files.size(), 1);
    EXPECT_TRUE(payload.isTempFiles);
    const QFileInfo file(payload.files.first());
    EXPECT_EQ(file.absolutePath(), QFileInfo(folder()).absoluteFilePath());
    EXPECT_TRUE(file.fileName().startsWith("screenshot_")) << file.fileName().toStdString();
    EXPECT_TRUE(file.fileName().endsWith(".png"));
    QImage image(file.absoluteFilePath(), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
    EXPECT_EQ(image.pixel(1, 0) & 0xffffff, 0x605040u);
}

TEST_F(AppClipboardTest, StagingNamesFilesFromLocalTimeAndNeverOverwrites)
{
    const std::optional<QString> first = runInputTask(AppClipboard::stageTempMediaBytes("one", ".JPG", "keyboard_media"), timer).value();
    ASSERT_TRUE(first);
    EXPECT_EQ(QFileInfo(*first).fileName(), QStringLiteral("keyboard_media_20261215_093005_042.jpg"));
    // Same millisecond: a new file beside it, the first one untouched.
    const std::optional<QString> second = runInputTask(AppClipboard::stageTempMediaBytes("two", "", "keyboard_media"), timer).value();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->endsWith(".png"));
    timer.advance(0);
    const std::optional<QString> third = runInputTask(AppClipboard::stageTempMediaBytes("three", "jpg", "keyboard_media"), timer).value();
    ASSERT_TRUE(third);
    EXPECT_NE(*third, *first);
    QFile check(*first);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "one");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(AppClipboardTest, TheStagingFolderIsNeverALink)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder()));
    EXPECT_FALSE(runInputTask(AppClipboard::stageTempMediaBytes("x", "png", "screenshot"), timer).value());
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(AppClipboardTest, PruningDeletesOnlyOldPlainFilesOfTheFolder)
{
    ASSERT_TRUE(AppClipboard::ensureStagingFolder());
    const QDateTime now = AppClock::nowUtc();
    const auto make = [&](const QString &name, qint64 ageSeconds) {
        QFile file(QDir(folder()).filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("x");
        file.flush();
        ASSERT_TRUE(file.setFileTime(now.addSecs(-ageSeconds), QFileDevice::FileModificationTime));
        file.close();
    };
    make("old.png", 43201);
    make("young.png", 43000);
    QTemporaryDir outside;
    QFile target(outside.filePath("kept.png"));
    target.open(QIODevice::WriteOnly);
    target.setFileTime(now.addDays(-3), QFileDevice::FileModificationTime);
    target.close();
    QFile::link(target.fileName(), QDir(folder()).filePath("link.png"));

    ASSERT_TRUE(runInputTask(AppClipboard::stageTempMediaBytes("x", "png", "screenshot"), timer).value());
    AppClipboard::lastPrune().waitForFinished();
    const QStringList left = QDir(folder()).entryList(QDir::Files | QDir::System, QDir::Name);
    EXPECT_FALSE(left.contains("old.png"));
    EXPECT_TRUE(left.contains("young.png"));
    EXPECT_TRUE(left.contains("link.png"));
    EXPECT_TRUE(target.exists());
}

TEST_F(AppClipboardTest, CopyFilesSendsOnlyExistingFiles)
{
    host.script = [](const QString &, const QVariant &) { return MethodResult::success(true); };
    EXPECT_FALSE(runInputTask(AppClipboard::copyFiles({}), timer).value());
    EXPECT_FALSE(runInputTask(AppClipboard::copyFiles({"", base.filePath("missing")}), timer).value());
    EXPECT_TRUE(host.calls.isEmpty());

    QFile real(base.filePath("real.txt"));
    real.open(QIODevice::WriteOnly);
    real.write("x");
    real.close();
    EXPECT_TRUE(runInputTask(AppClipboard::copyFiles({base.filePath("missing"), real.fileName()}), timer).value());
    EXPECT_EQ(host.lastArguments.toMap().value("paths").toStringList(), QStringList{real.fileName()});

    host.script = [](const QString &, const QVariant &) { return MethodResult::success(QVariant()); };
    EXPECT_FALSE(runInputTask(AppClipboard::copyFiles({real.fileName()}), timer).value());
}

TEST_F(AppClipboardTest, CopyImageSendsPngAndABottomUpBitmap)
{
    QImage image(1, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(1, 2, 3, 4));
    image.setPixel(0, 1, qRgba(10, 20, 30, 40));
    const QString path = base.filePath("tall.png");
    ASSERT_TRUE(image.save(path));
    host.script = [](const QString &, const QVariant &) { return MethodResult::success(true); };
    ASSERT_TRUE(runInputTask(AppClipboard::copyImage(path), timer).value());
    EXPECT_EQ(host.calls, QStringList{"copyImageToClipboard"});
    const QVariantMap arguments = host.lastArguments.toMap();
    const QByteArray dib = arguments.value("dibBytes").toByteArray();
    ASSERT_EQ(dib.size(), 48);
    const auto *d = reinterpret_cast<const uchar *>(dib.constData());
    EXPECT_EQ(qFromLittleEndian<quint32>(d), 40u);
    EXPECT_EQ(qFromLittleEndian<qint32>(d + 4), 1);
    EXPECT_EQ(qFromLittleEndian<qint32>(d + 8), 2);
    EXPECT_EQ(qFromLittleEndian<quint16>(d + 14), 32);
    EXPECT_EQ(qFromLittleEndian<quint32>(d + 20), 8u);
    EXPECT_EQ(dib.mid(40), QByteArray("\x1e\x14\x0a\x28\x03\x02\x01\x04", 8));
    EXPECT_FALSE(QImage::fromData(arguments.value("pngBytes").toByteArray(), "PNG").isNull());
    EXPECT_EQ(arguments.value("filePath").toString(), path);

    QFile empty(base.filePath("empty.png"));
    empty.open(QIODevice::WriteOnly);
    empty.close();
    QFile garbage(base.filePath("garbage.png"));
    garbage.open(QIODevice::WriteOnly);
    garbage.write("not an image");
    garbage.close();
    host.calls.clear();
    for (const QString &bad : {QString(), base.filePath("none.png"), empty.fileName(), garbage.fileName()})
        EXPECT_FALSE(runInputTask(AppClipboard::copyImage(bad), timer).value()) << bad.toStdString();
    EXPECT_TRUE(host.calls.isEmpty());
}

} // namespace
