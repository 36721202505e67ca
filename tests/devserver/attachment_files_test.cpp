#include "attachment_file_route.h"
#include "attachment_fixtures.h"
#include "attachment_samples.h"
#include "devserver_fixture.h"
#include "models/attachment_record.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class AttachmentFilesTest : public DevServerFixture {
protected:
    // Made once for the suite, as the tests' own set-up: ffmpeg writes the media.
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir();
        made = AttachmentFixtures::ensure(folder->path());
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override
    {
        DevServerFixture::SetUp();
        server.setAttachmentFolder(folder->path());
    }
    QUrl file(const QString &nameAndQuery) const { return server.baseUrl().resolved(QUrl(QStringLiteral("/media/files/") + nameAndQuery)); }
    static QByteArray bytesOf(const QString &name)
    {
        QFile f(QDir(folder->path()).filePath(name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    static inline QTemporaryDir *folder = nullptr;
    static inline QStringList made;
};

} // namespace

TEST_F(AttachmentFilesTest, FixturesCoverEveryKind)
{
    for (const char *name : {"sunrise-wide.png", "portrait-tall.jpg", "small-square.png", "panorama.jpg", "sticker-board.webp",
                             "huge-declared.png", "lesson-notes.pdf", "grades.csv", "reading-list.txt", "homework.zip"})
        EXPECT_TRUE(made.contains(QString::fromLatin1(name))) << name;
    if (!QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        for (const char *name : {"lesson-clip.mp4", "lesson-clip-poster.jpg", "tone.mp3", "tone.ogg", "tone.wav", "spinner.gif"})
            EXPECT_TRUE(made.contains(QString::fromLatin1(name))) << name;
        QImageReader poster(QDir(folder->path()).filePath(QStringLiteral("lesson-clip-poster.jpg")));
        EXPECT_EQ(poster.size(), QSize(640, 360));
    }
    // The small PNG declares a picture no reader may allocate.
    QImageReader huge(QDir(folder->path()).filePath(QStringLiteral("huge-declared.png")));
    EXPECT_EQ(huge.size(), QSize(200000, 200000));
    EXPECT_TRUE(huge.read().isNull());
    EXPECT_LT(bytesOf(QStringLiteral("huge-declared.png")).size(), 200);
}

TEST_F(AttachmentFilesTest, LengthChunkedRangeCutAndFault)
{
    const QByteArray pdf = bytesOf(QStringLiteral("lesson-notes.pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    const Reply whole = send(file(QStringLiteral("lesson-notes.pdf")), "GET");
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, pdf);
    EXPECT_EQ(whole.headers.value("content-length"), QByteArray::number(pdf.size()));
    EXPECT_EQ(whole.headers.value("content-type"), "application/pdf");

    const Reply chunked = send(file(QStringLiteral("lesson-notes.pdf?chunked=1&rate=200000")), "GET");
    EXPECT_EQ(chunked.status, 200);
    EXPECT_EQ(chunked.body, pdf);
    EXPECT_FALSE(chunked.headers.contains("content-length"));

    const Reply part = send(file(QStringLiteral("lesson-notes.pdf")), "GET", {}, {{"Range", "bytes=10-19"}});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, pdf.mid(10, 10));
    EXPECT_EQ(part.headers.value("content-range"), "bytes 10-19/" + QByteArray::number(pdf.size()));
    EXPECT_EQ(send(file(QStringLiteral("lesson-notes.pdf")), "GET", {}, {{"Range", "bytes=99999-"}}).status, 416);

    // Cut short: the body stops at 100 bytes and the connection drops.
    QNetworkReply *cut = nam.get(QNetworkRequest(file(QStringLiteral("lesson-notes.pdf?cut=100"))));
    QSignalSpy cutDone(cut, &QNetworkReply::finished);
    ASSERT_TRUE(cutDone.wait(5000));
    EXPECT_NE(cut->error(), QNetworkReply::NoError);
    EXPECT_LE(cut->readAll().size(), 100);
    cut->deleteLater();

    ASSERT_EQ(control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("status")},
                                                {QStringLiteral("status"), 500},
                                                {QStringLiteral("path"), QStringLiteral("/media/files/")}})
                  .status,
              200);
    EXPECT_EQ(send(file(QStringLiteral("lesson-notes.pdf")), "GET").status, 500);
    EXPECT_EQ(send(file(QStringLiteral("lesson-notes.pdf")), "GET").status, 200);

    for (const char *bad : {"..%2Fsecret", ".hidden", "missing.pdf", "a%20b.pdf"})
        EXPECT_EQ(send(file(QString::fromLatin1(bad)), "GET").status, 404) << bad;
    const auto ranges = AttachmentFileRoute::byteRange("bytes=-5", 20);
    ASSERT_TRUE(ranges);
    EXPECT_EQ(*ranges, std::make_pair(qint64(15), qint64(19)));
}

TEST_F(AttachmentFilesTest, SampleMessagesCarryEveryCategoryFromThisServer)
{
    const Reply page = rest("GET", QStringLiteral("/api/v1/channels/%1/messages").arg(AttachmentSamples::kChannelId));
    ASSERT_EQ(page.status, 200) << page.body.toStdString();
    const QJsonDocument doc = QJsonDocument::fromJson(page.body);
    const QJsonArray messages = doc.isArray() ? doc.array() : doc.object().value(QStringLiteral("messages")).toArray();
    ASSERT_FALSE(messages.isEmpty());
    QSet<QString> categories;
    int unusable = 0;
    for (const QJsonValue &m : messages) {
        for (const QJsonValue &entry : m.toObject().value(QStringLiteral("attachments")).toArray()) {
            const auto record = AttachmentRecord::tryFromRaw(entry);
            if (!record) {
                ++unusable;
                continue;
            }
            categories.insert(AttachmentCategories::name(record->category()));
            if (record->url.startsWith(QLatin1String("http")))
                EXPECT_TRUE(record->url.startsWith(server.baseUrl().toString())) << record->url.toStdString();
        }
    }
    for (const char *kind : {"image", "video", "audio", "pdf", "spreadsheet", "document", "archive"})
        EXPECT_TRUE(categories.contains(QString::fromLatin1(kind))) << kind;
    EXPECT_GE(unusable, 3);
}
