#include "l10n/app_localizations.h"
#include "models/file_download_progress.h"
#include "views/chat/attachment_card_rules.h"
#include "views/chat/chat_media_preview_dimensions.h"
#include "views/chat/lightbox_gesture_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <limits>

namespace {

class AttachmentTexts : public testing::Test {
protected:
    void SetUp() override { AppLocalizations::load("en"); }
    void TearDown() override { AppLocalizations::load("uz"); }
};

constexpr int kIdle = int(DownloadStatus::idle);
constexpr int kRunning = int(DownloadStatus::downloading);
constexpr int kDone = int(DownloadStatus::downloaded);
constexpr int kFailed = int(DownloadStatus::failed);

} // namespace

TEST(AttachmentCardRules, FormatBytesUsesExactIntegerUnits)
{
    AppLocalizations::load("en");
    const std::pair<qint64, const char *> cases[] = {
        {0, ""}, {-4, ""}, {1, "1 B"}, {1023, "1023 B"}, {1024, "1.0 KB"}, {1536, "1.5 KB"}, {10239, "10.0 KB"},
        {10240, "10 KB"}, {1048575, "1024 KB"}, {1048576, "1.0 MB"}, {4404019, "4.2 MB"}, {10485760, "10 MB"},
        {qint64(1) << 40, "1.0 TB"}, {qint64(5000) << 40, "5000 TB"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(AttachmentCardRules::formatBytes(bytes), QString::fromUtf8(text)) << bytes;
    AppLocalizations::load("ru");
    EXPECT_EQ(AttachmentCardRules::formatBytes(1536), QString::fromUtf8("1.5 КБ"));
    AppLocalizations::load("uz");
}

TEST(AttachmentCardRules, CardWidthAndPreviewSizes)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(AttachmentCardRules::responsiveCardWidth(200), 220);
    EXPECT_EQ(AttachmentCardRules::responsiveCardWidth(1000), 320);
    EXPECT_EQ(AttachmentCardRules::responsiveCardWidth(350), 266);

    struct Case {
        std::optional<qint64> w, h;
        double available;
        QSizeF size;
    };
    const Case cases[] = {
        {1920, 1080, 400, {320, 180}},  {1080, 1920, 400, {202.5, 360}}, {100, 1000, 400, {162, 360}},
        {3000, 500, 400, {320, 140}},   {std::nullopt, std::nullopt, 400, {320, 210}}, {0, 500, 400, {320, 210}},
        {1920, 1080, 100, {100, 140}},  {1920, 1080, inf, {320, 180}},   {1920, 1080, nan, {320, 180}},
        {std::nullopt, std::nullopt, 200, {200, 160}}, {std::nullopt, std::nullopt, -5, {320, 210}},
    };
    for (const Case &c : cases) {
        const QSizeF size = ChatMediaPreviewDimensions::calculateMediaSize(c.h, c.w, c.available);
        EXPECT_DOUBLE_EQ(size.width(), c.size.width()) << c.w.value_or(-1) << "x" << c.h.value_or(-1) << " in " << c.available;
        EXPECT_DOUBLE_EQ(size.height(), c.size.height()) << c.w.value_or(-1) << "x" << c.h.value_or(-1) << " in " << c.available;
    }
    // Decode width: preview x pixel ratio within 240 and 1280; animated pictures at full size.
    EXPECT_EQ(AttachmentCardRules::decodeWidth(320, 2, false), 640);
    EXPECT_EQ(AttachmentCardRules::decodeWidth(100, 1, false), 240);
    EXPECT_EQ(AttachmentCardRules::decodeWidth(320, 5, false), 1280);
    EXPECT_EQ(AttachmentCardRules::decodeWidth(320, 2, true), 0);
    EXPECT_TRUE(AttachmentCardRules::isAnimatedPicture("https://h/a.gif?x=1", "a"));
    EXPECT_TRUE(AttachmentCardRules::isAnimatedPicture("https://h/a", "A.GIF"));
    EXPECT_FALSE(AttachmentCardRules::isAnimatedPicture("https://h/a.png", "gif.png"));
}

TEST(AttachmentCardRules, PicturesLoadOnlyFromTheWeb)
{
    for (const char *url : {"https://h/a.png", "http://127.0.0.1:8080/a.png"})
        EXPECT_TRUE(AttachmentCardRules::isPictureAddress(url)) << url;
    for (const char *url : {"file:///etc/passwd", "qrc:/qt/qml/Korvel/x.png", "data:image/png;base64,AAAA", "", "https:///nohost", "ftp://h/a.png"})
        EXPECT_FALSE(AttachmentCardRules::isPictureAddress(url)) << url;
}

TEST(AttachmentCardRules, FormatDurationRoundsHalvesAwayFromZero)
{
    const std::pair<double, const char *> cases[] = {
        {75, "1:15"}, {59.5, "1:00"}, {61, "1:01"}, {3600, "1:00:00"}, {0.4, "0:00"}, {0.5, "0:01"}, {3725.2, "1:02:05"},
        {0, ""}, {-3, ""}, {std::numeric_limits<double>::infinity(), ""}, {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(AttachmentCardRules::formatDuration(seconds), QString::fromUtf8(text)) << seconds;
}

TEST(AttachmentCardRules, HeroTagsCountEveryPosition)
{
    const QJsonArray entries = QJsonDocument::fromJson(R"([{"url":"https://h/a.png"},{"url":""},"https://h/c.pdf",7])").array();
    const QList<AttachmentRecord> list = AttachmentCardRules::buildList(entries, "msg_42");
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].heroTag, "msg_42_att_0_" + AttachmentCardRules::urlHash("https://h/a.png"));
    EXPECT_EQ(list[1].heroTag, "msg_42_att_2_" + AttachmentCardRules::urlHash("https://h/c.pdf"));
    EXPECT_EQ(AttachmentCardRules::listHeroTag("p", 3, QJsonValue(7)), "p_att_3_" + AttachmentCardRules::urlHash("7"));
    EXPECT_EQ(AttachmentCardRules::urlHash("x"), AttachmentCardRules::urlHash(QStringLiteral("x")));
    EXPECT_NE(AttachmentCardRules::urlHash("x"), AttachmentCardRules::urlHash("y"));
    EXPECT_EQ(AttachmentCardRules::fallbackHeroTag("image", "u"), "attachment_img_" + AttachmentCardRules::urlHash("u"));
    EXPECT_EQ(AttachmentCardRules::fallbackHeroTag("video", "u"), "attachment_video_" + AttachmentCardRules::urlHash("u"));
}

TEST_F(AttachmentTexts, EntriesForViews)
{
    const QVariantList entries = AttachmentCardRules::buildEntries(
        QJsonDocument::fromJson(R"([{"url":"https://h/r.pdf","filename":"r\u202e.pdf","size":0},{"url":"https://h/notes"},
            {"url":"https://h/v.mp4","size":1536,"duration":"75"}])").array().toVariantList(),
        "msg_1");
    ASSERT_EQ(entries.size(), 3);
    const QVariantMap pdf = entries[0].toMap();
    EXPECT_EQ(pdf["kind"].toInt(), AttachmentCardRules::DocumentCard);
    EXPECT_EQ(pdf["fileName"].toString(), "r.pdf");
    EXPECT_EQ(pdf["saveName"].toString(), QString::fromUtf8("r\u202e.pdf"));
    EXPECT_EQ(pdf["typeLabel"].toString(), "PDF");
    EXPECT_EQ(pdf["sizeLabel"].toString(), "");
    EXPECT_EQ(entries[1].toMap()["typeLabel"].toString(), "File");
    EXPECT_EQ(entries[2].toMap()["kind"].toInt(), AttachmentCardRules::VideoCard);
    EXPECT_EQ(entries[2].toMap()["durationSeconds"].toDouble(), 75.0);
    AppLocalizations::load("ru");
    EXPECT_EQ(AttachmentCardRules::readEntry(QVariant("https://h/notes"))["typeLabel"].toString(), QString::fromUtf8("Файл"));
    EXPECT_TRUE(AttachmentCardRules::readEntry(QVariant(5)).isEmpty());
}

TEST_F(AttachmentTexts, ProgressTextsRoundEachTheirOwnWay)
{
    // Image pill and audio card: truncated, U+2022.
    EXPECT_EQ(AttachmentCardRules::pillProgressText(0.429, 4404019), QString::fromUtf8("42% • 4.2 MB"));
    EXPECT_EQ(AttachmentCardRules::pillProgressText(std::numeric_limits<double>::quiet_NaN(), 0), QString::fromUtf8("0% • "));
    EXPECT_EQ(AttachmentCardRules::pillProgressText(1.7, 10), QString::fromUtf8("100% • 10 B"));
    // Document and video: nearest whole number, U+00B7.
    struct Case {
        double fraction;
        qint64 received, total;
        const char *text;
    };
    const Case cases[] = {
        {0.42, 4404019, 10485760, "Downloading: 42% · 4.2 MB / 10 MB"},
        {0.444, 1, 0, "Downloading: 44% · 1 B / "},
        {0.446, 1, 0, "Downloading: 45% · 1 B / "},
        {0.005, 0, 0, "Downloading: 1% ·  / "},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AttachmentCardRules::documentStatus(kRunning, c.fraction, c.received, c.total, "x", "PDF"), QString::fromUtf8(c.text));
        EXPECT_EQ(AttachmentCardRules::videoStatus(kRunning, c.fraction, c.received, c.total, "x"), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(AttachmentCardRules::documentStatus(kDone, 1, 0, 0, "2 MB", "PDF"), QString::fromUtf8("2 MB • Ready to open"));
    EXPECT_EQ(AttachmentCardRules::documentStatus(kDone, 1, 0, 0, "", "PDF"), "Ready to open");
    EXPECT_EQ(AttachmentCardRules::documentStatus(kIdle, 0, 0, 0, "", "PDF"), "PDF");
    EXPECT_EQ(AttachmentCardRules::documentStatus(kFailed, 0, 0, 0, "3 KB", "PDF"), "3 KB");
    EXPECT_EQ(AttachmentCardRules::videoStatus(kIdle, 0, 0, 0, "10 MB"), QString::fromUtf8("10 MB • Tap to download"));
    EXPECT_EQ(AttachmentCardRules::videoStatus(kFailed, 0, 0, 0, ""), "Tap to download");
    EXPECT_EQ(AttachmentCardRules::videoStatus(kDone, 1, 0, 0, "10 MB"), QString::fromUtf8("10 MB • Ready to watch"));
    EXPECT_EQ(AttachmentCardRules::audioStatus(kIdle, 0, 0, ""), "Tap to listen");
    EXPECT_EQ(AttachmentCardRules::audioStatus(kDone, 1, 0, "3 MB"), QString::fromUtf8("3 MB • Ready to listen"));
    EXPECT_EQ(AttachmentCardRules::audioStatus(kRunning, 0.429, 2048, "3 MB"), QString::fromUtf8("42% • 2.0 KB"));
    AppLocalizations::load("ru");
    EXPECT_EQ(AttachmentCardRules::videoStatus(kRunning, 0.5, 0, 0, ""), QString::fromUtf8("Скачивание: 50% ·  / "));
    AppLocalizations::load("uz");
    EXPECT_EQ(AttachmentCardRules::videoStatus(kRunning, 0.5, 0, 0, ""), QString::fromUtf8("Yuklab olinmoqda: 50% ·  / "));
}

TEST_F(AttachmentTexts, MetaAndTimeTexts)
{
    EXPECT_EQ(AttachmentCardRules::mediaInfoText(1920, 1080, 0), QString::fromUtf8("1920 × 1080"));
    EXPECT_EQ(AttachmentCardRules::mediaInfoText(1920, 1080, 2048), QString::fromUtf8("1920 × 1080 • 2.0 KB"));
    EXPECT_EQ(AttachmentCardRules::mediaInfoText(0, 1080, 2048), "2.0 KB");
    EXPECT_EQ(AttachmentCardRules::mediaInfoText(0, 0, 0), "");
    EXPECT_EQ(AttachmentCardRules::audioTimeText(0, 0), "00:00");
    EXPECT_EQ(AttachmentCardRules::audioTimeText(0, 207000000), "00:00 / 03:27");
    EXPECT_EQ(AttachmentCardRules::audioTimeText(0, 3725000000), "00:00 / 1:02:05");
}

TEST(LightboxGestureRules, DragFadeAndRelease)
{
    EXPECT_DOUBLE_EQ(LightboxGestureRules::chromeOpacity(60, true), 0);
    EXPECT_TRUE(LightboxGestureRules::chromeTakesPointer(LightboxGestureRules::chromeOpacity(57, true)));
    EXPECT_FALSE(LightboxGestureRules::chromeTakesPointer(LightboxGestureRules::chromeOpacity(57.5, true)));
    EXPECT_DOUBLE_EQ(LightboxGestureRules::chromeOpacity(0, false), 0);
    EXPECT_DOUBLE_EQ(LightboxGestureRules::backdropOpacity(280), 0.25);
    EXPECT_DOUBLE_EQ(LightboxGestureRules::backdropOpacity(-900), 0.25);
    EXPECT_DOUBLE_EQ(LightboxGestureRules::contentScale(280), 0.84);
    EXPECT_DOUBLE_EQ(LightboxGestureRules::contentScale(140), 0.92);

    struct Release {
        double offset, velocity;
        bool dismiss;
    };
    const Release releases[] = {{75, 0, false}, {76, 0, true}, {-76, 0, true}, {10, 300, true}, {10, -300, false},
                                {10, 280, false}, {-10, -281, true}, {-10, 500, false}};
    for (const Release &r : releases)
        EXPECT_EQ(LightboxGestureRules::releaseDismisses(r.offset, r.velocity), r.dismiss) << r.offset << " at " << r.velocity;
    EXPECT_TRUE(LightboxGestureRules::tapTogglesChrome(4.9));
    EXPECT_FALSE(LightboxGestureRules::tapTogglesChrome(-5));
}

TEST(LightboxGestureRules, ZoomDoubleTapAndPinchRelease)
{
    const QVariantMap in = LightboxGestureRules::doubleTapTarget(1, QPointF(100, 200));
    EXPECT_EQ(in["scale"].toDouble(), 2.5);
    EXPECT_EQ(in["x"].toDouble(), -150);
    EXPECT_EQ(in["y"].toDouble(), -300);
    EXPECT_EQ(LightboxGestureRules::doubleTapTarget(1.2, QPointF(100, 200))["scale"].toDouble(), 1);

    // Zoomed with the top edge in view: down adds 65 %, up only reduces to 0.
    double d = LightboxGestureRules::zoomDragOffset(0, 100, 2.5, 0, 1);
    EXPECT_DOUBLE_EQ(d, 65);
    d = LightboxGestureRules::zoomDragOffset(d, -100, 2.5, -50, 1);
    EXPECT_DOUBLE_EQ(d, 0);
    EXPECT_DOUBLE_EQ(LightboxGestureRules::zoomDragOffset(0, -30, 2.5, -50, 1), 0);
    EXPECT_DOUBLE_EQ(LightboxGestureRules::zoomDragOffset(0, -30, 1, 0, 1), -30);
    EXPECT_DOUBLE_EQ(LightboxGestureRules::zoomDragOffset(40, 10, 1, 0, 2), 0); // a second finger snaps back

    const QVariantMap pinchedShut = LightboxGestureRules::imageRelease(0.85, 0, 0);
    EXPECT_TRUE(pinchedShut["close"].toBool());
    const QVariantMap pinchedSome = LightboxGestureRules::imageRelease(0.95, 0, 0);
    EXPECT_FALSE(pinchedSome["close"].toBool());
    EXPECT_TRUE(pinchedSome["resetZoom"].toBool());
    EXPECT_FALSE(pinchedSome["springBack"].toBool());
    EXPECT_TRUE(LightboxGestureRules::imageRelease(1, 76, 0)["close"].toBool());
    EXPECT_TRUE(LightboxGestureRules::imageRelease(1, 75, 0)["springBack"].toBool());

    // Decodes stop at 8,192 pixels on the longest edge.
    EXPECT_EQ(LightboxGestureRules::boundedDecodeSize(16384, 4096), QSizeF(8192, 2048));
    EXPECT_EQ(LightboxGestureRules::boundedDecodeSize(800, 600), QSizeF(800, 600));
}

TEST(AttachmentCardRules, BadgeTakesFourUserPerceivedCharacters)
{
    EXPECT_EQ(AttachmentCardRules::badgeText("JSONL"), "JSON");
    EXPECT_EQ(AttachmentCardRules::badgeText("PDF"), "PDF");
    EXPECT_EQ(AttachmentCardRules::badgeText(QString::fromUtf8("E\u0301E\u0301E\u0301E\u0301E")), QString::fromUtf8("E\u0301E\u0301E\u0301E\u0301"));
    EXPECT_EQ(AttachmentCardRules::fileColor("PDF"), QColor(0xEF, 0x44, 0x44));
    EXPECT_EQ(AttachmentCardRules::fileColor("File"), QColor(0x64, 0x74, 0x8B));
}

TEST(LightboxGestureRules, CopyShortcutByKeyOrPlace)
{
    const int ctrl = Qt::ControlModifier;
    EXPECT_TRUE(LightboxGestureRules::isCopyShortcut(Qt::Key_C, ctrl, 0, false));
    EXPECT_TRUE(LightboxGestureRules::isCopyShortcut(0x0421, ctrl, 0, false));
#ifndef Q_OS_WIN
    EXPECT_TRUE(LightboxGestureRules::isCopyShortcut(0x01000000 + 0x999, ctrl, 54, false)); // any symbol on C's key
#endif
    EXPECT_FALSE(LightboxGestureRules::isCopyShortcut(Qt::Key_C, ctrl, 0, true));  // a held key's repeats
    EXPECT_FALSE(LightboxGestureRules::isCopyShortcut(Qt::Key_C, ctrl | Qt::AltModifier, 0, false));
    EXPECT_FALSE(LightboxGestureRules::isCopyShortcut(Qt::Key_C, 0, 0, false));
    EXPECT_FALSE(LightboxGestureRules::isCopyShortcut(Qt::Key_V, ctrl, 55, false));
}
