#include "l10n/app_localizations.h"
#include "media_backend.h"
#include "services/attachment_uploads.h"
#include "recording_upload_progress.h"
#include "utils/manual_app_timer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct SeenNotice {
    QString message;
    ToastType type;
};

class AttachmentUploadsTest : public MediaBackend {
protected:
    void SetUp() override
    {
        MediaBackend::SetUp();
        AppLocalizations::load("en");
        RecordingUploadProgress::reset();
        route("POST /api/v1/upload/presign", QJsonObject{}, 404);
        routes.insert("POST /api/v1/upload", [this](const SeenRequest &r) {
            ++uploadCount;
            if (onUpload)
                return onUpload(r);
            return json(QJsonObject{{"url", QStringLiteral("https://cdn.test/%1").arg(uploadCount)}, {"duration", 1.5}});
        });
        view.notify = [this](const QString &message, ToastType type, int) { notices.append({message, type}); };
        QDir(folder.path()).mkdir("own");
        AttachmentUploads::setOwnTemporaryFoldersOverride({folder.filePath("own")});
    }
    void TearDown() override
    {
        AttachmentUploads::setOwnTemporaryFoldersOverride({});
        AppLocalizations::load("uz");
        MediaBackend::TearDown();
    }
    QString file(const QString &name, qint64 size = 10)
    {
        QFile f(folder.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.resize(size);
        return f.fileName();
    }
    QList<QJsonObject> run(QStringList paths, AttachmentUploads::Options options = {})
    {
        auto result = std::make_shared<std::optional<QList<QJsonObject>>>();
        auto task = [](QCoro::Task<QList<QJsonObject>> t, std::shared_ptr<std::optional<QList<QJsonObject>>> out) -> QCoro::Task<void> {
            *out = co_await std::move(t);
        }(AttachmentUploads::uploadLocalFiles(view, paths, options), result);
        // Only the run's own short waits are stepped over; request deadlines never fall due.
        while (!result->has_value()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const qint64 next = timer.msUntilNext();
            if (next >= 0 && next <= AttachmentUploads::doneHoldMs)
                timer.advance(next);
        }
        return **result;
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &n : notices)
            out.append(n.message);
        return out;
    }

    ManualAppTimer timer;
    QTemporaryDir folder;
    AttachmentUploadView view;
    QList<SeenNotice> notices;
    int uploadCount = 0;
    std::function<Answer(const SeenRequest &)> onUpload;
};

} // namespace

TEST_F(AttachmentUploadsTest, SelectionRules)
{
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append(file(QStringLiteral("f%1.txt").arg(i)));
    EXPECT_EQ(run(twelve).size(), 10);
    EXPECT_EQ(messages(), QStringList{"Up to 10 attachments per message"});

    notices.clear();
    uploadCount = 0;
    const QString a = file("a.txt");
    EXPECT_EQ(run({folder.filePath("own"), a, file("b.txt"), a, ""}).size(), 2);
    EXPECT_EQ(uploadCount, 2);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(run({folder.filePath("own"), file("empty.txt", 0)}).isEmpty());
    EXPECT_EQ(messages(), QStringList{"Folders can't be uploaded — choose files instead"});

    notices.clear();
    uploadCount = 0;
    const QString big1 = file("big1.bin", 524288001);
    const QString big2 = file("big2.bin", 524288001);
    EXPECT_EQ(run({big1, big2, a}).size(), 1);
    EXPECT_EQ(messages(), QStringList{"File exceeds the 500 MB limit."});
    EXPECT_EQ(uploadCount, 1);

    notices.clear();
    AttachmentUploads::Options none;
    none.freeSlots = 0;
    EXPECT_TRUE(run({a}, none).isEmpty());
    EXPECT_EQ(messages(), QStringList{"Up to 10 attachments per message"});
}

TEST_F(AttachmentUploadsTest, MapsNamesAndProgress)
{
    const QString spaces = file("spaces.txt");
    const QString named = file("x.bin");
    AttachmentUploads::Options options;
    options.preferredNamesByPath = {{spaces, "   "}, {named, " report.pdf "}};
    const QList<QJsonObject> maps = run({spaces, named}, options);
    ASSERT_EQ(maps.size(), 2);
    EXPECT_EQ(maps[0].value("filename").toString(), "spaces.txt");
    EXPECT_EQ(maps[1].value("filename").toString(), "report.pdf");
    EXPECT_EQ(maps[1].value("content_type").toString(), "application/pdf");
    EXPECT_EQ(maps[1].value("duration").toDouble(), 1.5);
    EXPECT_FALSE(maps[1].contains("width"));
    const auto &record = RecordingUploadProgress::record();
    EXPECT_EQ(record.shown, 1);
    EXPECT_EQ(record.closed, 1);
    EXPECT_EQ(record.fileName, "spaces.txt");
    ASSERT_FALSE(record.states.isEmpty());
    EXPECT_TRUE(record.states.last().isDone);
    EXPECT_EQ(record.states.last().completedFiles, 2);
    EXPECT_EQ(record.states.last().overallFraction(), 1.0);
}

TEST_F(AttachmentUploadsTest, CancelDuringTheThirdKeepsTheFirstTwo)
{
    QStringList five;
    for (int i = 0; i < 5; ++i)
        five.append(file(QStringLiteral("c%1.txt").arg(i)));
    onUpload = [this](const SeenRequest &) {
        if (uploadCount == 3) {
            RecordingUploadProgress::record().cancel();
            return Answer{Answer::hold};
        }
        return json(QJsonObject{{"url", QStringLiteral("https://cdn.test/%1").arg(uploadCount)}});
    };
    EXPECT_EQ(run(five).size(), 2);
    EXPECT_EQ(uploadCount, 3);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(RecordingUploadProgress::record().closed, 1);
}

TEST_F(AttachmentUploadsTest, FailuresToastOnceAndCleanupStaysInOwnFolders)
{
    onUpload = [](const SeenRequest &) { return json(QJsonObject{{"error", "nope"}}, 400); };
    const QString own = file("own/pasted.png");
    const QString users = file("mine.txt");
    AttachmentUploads::Options options;
    options.cleanupSourceFiles = true;
    EXPECT_TRUE(run({own, users}, options).isEmpty());
    EXPECT_EQ(messages(), QStringList{"Upload failed"});
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_TRUE(QFile::exists(users));
    EXPECT_FALSE(AttachmentUploads::isOwnTemporaryFile(folder.filePath("own/../mine.txt")));
}

TEST(UploadProgressStateRules, Fractions)
{
    EXPECT_EQ((UploadProgressState{5, 0}).fraction(), 0.0);
    EXPECT_EQ((UploadProgressState{50, 100}).fraction(), 0.5);
    EXPECT_EQ((UploadProgressState{150, 100}).fraction(), 1.0);
    EXPECT_EQ((UploadProgressState{50, 100, false, {}, {}, 3, 4, 2}).overallFraction(), 0.625);
    EXPECT_EQ((UploadProgressState{0, 100, true}).overallFraction(), 1.0);
    EXPECT_EQ((UploadProgressState{50, 100, false, {}, {}, 9, 4, 0}).overallFraction(), 1.0);
}
