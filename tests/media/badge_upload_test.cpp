#include "l10n/app_localizations.h"
#include "media_backend.h"
#include "services/badge_image_preprocessor.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

class BadgeUploadTest : public MediaBackend {
protected:
    void SetUp() override
    {
        MediaBackend::SetUp();
        AppLocalizations::load("en");
        routes.insert("POST /api/v1/upload", [this](const SeenRequest &r) {
            uploads.append(r);
            return json(QJsonObject{{"url", "https://cdn.test/badge.png"}});
        });
    }
    void TearDown() override
    {
        AppLocalizations::load("uz");
        MediaBackend::TearDown();
    }
    QString file(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    static QByteArray encoded(const QImage &image, const char *format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    QTemporaryDir dir;
    QList<SeenRequest> uploads;
};

} // namespace

TEST_F(BadgeUploadTest, Outcomes)
{
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::green);
    struct BadgeCase {
        const char *label;
        QString path;
        BadgeUploadResult expected;
    };
    const QList<BadgeCase> cases = {
        {"nothing chosen", "", BadgeUploadResult::cancelled()},
        {"missing file", dir.filePath("gone.png"), BadgeUploadResult::failure("Unable to access selected file.")},
        {"empty file", file("empty.png", ""), BadgeUploadResult::failure("The file is empty or can't be read.")},
        {"text named jpg", file("text.jpg", "just words"),
         BadgeUploadResult::failure("Unsupported image format. Select a valid PNG, JPG, or WebP.")},
        {"too large", file("huge.png", QByteArray(BadgeImagePreprocessor::maxInputBytes + 1, 'x')),
         BadgeUploadResult::failure("The file is empty or can't be read.")},
        {"jpeg named png", file("photo.png", encoded(photo, "JPG")), BadgeUploadResult::success("https://cdn.test/badge.png")},
        {"svg", file("icon.svg", svg), BadgeUploadResult::success("https://cdn.test/badge.png")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QCoro::waitFor(BadgeImagePreprocessor::processAndUploadBadgeFile(c.path)), c.expected) << c.label;
    ASSERT_EQ(uploads.size(), 2);
    EXPECT_TRUE(uploads[0].target.contains("purpose=badge_icon"));
    // The PNG went from memory: 128 x 128.
    const qsizetype pngStart = uploads[0].body.indexOf("\x89PNG");
    ASSERT_GE(pngStart, 0);
    QImage badge;
    ASSERT_TRUE(badge.loadFromData(uploads[0].body.mid(pngStart), "PNG"));
    EXPECT_EQ(badge.size(), QSize(128, 128));
    // The SVG went byte for byte.
    EXPECT_TRUE(uploads[1].body.contains(svg));
}

TEST_F(BadgeUploadTest, RefusedUploadUsesTheServersMessageOrTheFallback)
{
    QImage photo(10, 10, QImage::Format_RGB32);
    photo.fill(Qt::red);
    const QString png = file("p.png", encoded(photo, "PNG"));
    route("POST /api/v1/upload", QJsonObject{{"error", "Badge too large"}}, 400);
    const BadgeUploadResult refused = QCoro::waitFor(BadgeImagePreprocessor::processAndUploadBadgeFile(png));
    EXPECT_FALSE(refused.isSuccess);
    EXPECT_FALSE(refused.errorMessage.value_or("").isEmpty());
    route("POST /api/v1/upload", QJsonObject{}, 500);
    const BadgeUploadResult failed = QCoro::waitFor(BadgeImagePreprocessor::processAndUploadBadgeFile(file("bad.svg", "<svg><rect></svg>")));
    EXPECT_EQ(failed, BadgeUploadResult::failure("Unsupported image format. Select a valid PNG, JPG, or WebP."));
}
