#include "l10n/app_localizations.h"
#include "media_backend.h"
#include "services/upload_pick_flows.h"
#include "recording_upload_progress.h"
#include "utils/manual_app_timer.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// The screen's pickers, scripted: what the file picker answers, and a cropper that writes the
// picture it was given as the cropped file.
class PickFlowsScriptedHost final : public AttachmentPickHost, public ImagePickFlowHost {
public:
    QList<Picked> files;
    std::optional<QString> picture;
    QString croppedPath;
    bool isMounted = true;
    bool unmountWhilePicking = false;
    QList<bool> askedMultiple;
    QStringList errors;

    bool mounted() const override { return isMounted; }
    QCoro::Task<QList<Picked>> pickFiles(bool multiple, QStringList, FileKind) override
    {
        askedMultiple.append(multiple);
        if (unmountWhilePicking)
            isMounted = false;
        QList<Picked> answer = files; // co_return would move from the member
        co_return answer;
    }
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override
    {
        std::optional<QString> answer = picture;
        co_return answer;
    }
    void showConversionProgress(std::function<void()> built) override { built(); }
    void closeConversionProgress() override {}
    void showError(const QString &message) override { errors.append(message); }
    QCoro::Task<std::optional<QString>> openCropper(QByteArray source, CropShape, QString) override
    {
        QFile out(croppedPath);
        if (!out.open(QIODevice::WriteOnly))
            co_return std::nullopt;
        out.write(source);
        std::optional<QString> written = croppedPath;
        co_return written;
    }
};

class UploadPickFlowsTest : public MediaBackend {
protected:
    void SetUp() override
    {
        MediaBackend::SetUp();
        AppLocalizations::load("en");
        RecordingUploadProgress::reset();
        route("POST /api/v1/upload/presign", QJsonObject{}, 404);
        routes.insert("POST /api/v1/upload", [this](const SeenRequest &r) {
            uploads.append(r);
            if (onUpload)
                return onUpload(r);
            return json(QJsonObject{{"url", QStringLiteral("https://cdn.test/%1").arg(uploads.size())}});
        });
        view.notify = [this](const QString &message, ToastType, int) { notices.append(message); };
        host.croppedPath = folder.filePath("cropped.png");
    }
    void TearDown() override
    {
        AppLocalizations::load("uz");
        MediaBackend::TearDown();
    }
    QString file(const QString &name, const QByteArray &bytes = "0123456789")
    {
        QFile f(folder.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    template<typename T>
    T finish(QCoro::Task<T> task)
    {
        auto result = std::make_shared<std::optional<T>>();
        auto runner = [](QCoro::Task<T> t, std::shared_ptr<std::optional<T>> out) -> QCoro::Task<void> {
            *out = co_await std::move(t);
        }(std::move(task), result);
        while (!result->has_value()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const qint64 next = timer.msUntilNext();
            if (next >= 0 && next <= AttachmentUploads::doneHoldMs)
                timer.advance(next);
        }
        return **result;
    }
    UploadPickFlows::CropTarget avatar() const
    {
        UploadPickFlows::CropTarget target;
        target.purpose = "academy_icon";
        target.shape = CropShapes::RoundedRect;
        target.academyId = 1100000000000000001;
        return target;
    }

    ManualAppTimer timer;
    QTemporaryDir folder;
    PickFlowsScriptedHost host;
    AttachmentUploadView view;
    QStringList notices;
    QList<SeenRequest> uploads;
    std::function<Answer(const SeenRequest &)> onUpload;
};

} // namespace

TEST_F(UploadPickFlowsTest, PickedFilesBecomeAttachments)
{
    const QString named = file("tmp-8812.bin");
    host.files = {{QUrl("https://elsewhere.test/remote.pdf"), "remote.pdf"},
                  {QUrl::fromLocalFile(named), "Report.pdf"},
                  {QUrl::fromLocalFile(file("notes.txt")), ""}};
    const QList<QJsonObject> maps = finish(UploadPickFlows::pickAndUploadAttachments(host, view, 1300000000000000002, 4));
    ASSERT_EQ(maps.size(), 2) << "only local files are uploaded";
    EXPECT_EQ(maps[0].value("filename").toString(), "Report.pdf") << "the picker's name wins over the path's";
    EXPECT_EQ(maps[0].value("content_type").toString(), "application/pdf");
    EXPECT_EQ(maps[1].value("filename").toString(), "notes.txt");
    EXPECT_EQ(host.askedMultiple, QList<bool>{true});
    EXPECT_TRUE((uploads.first().body + uploads.first().target).contains("1300000000000000002"));

    // One free slot: the single-file picker, and the one-file form hands back its map.
    host.files = {{QUrl::fromLocalFile(named), ""}};
    const std::optional<QJsonObject> one = finish(UploadPickFlows::pickAndUploadAttachment(host, view, "document"));
    ASSERT_TRUE(one);
    EXPECT_EQ(host.askedMultiple.last(), false);
    EXPECT_TRUE((uploads.last().body + uploads.last().target).contains("document"));
}

TEST_F(UploadPickFlowsTest, NoSlotNoChoiceOrAGoneViewUploadsNothing)
{
    host.files = {{QUrl::fromLocalFile(file("a.txt")), ""}};
    EXPECT_TRUE(finish(UploadPickFlows::pickAndUploadAttachments(host, view, std::nullopt, 0)).isEmpty());
    EXPECT_EQ(notices, QStringList{"Up to 10 attachments per message"});
    EXPECT_TRUE(host.askedMultiple.isEmpty()) << "no picker without a free slot";

    host.unmountWhilePicking = true;
    EXPECT_TRUE(finish(UploadPickFlows::pickAndUploadAttachments(host, view, std::nullopt, 3)).isEmpty());
    host.isMounted = true;
    host.unmountWhilePicking = false;
    host.files.clear();
    EXPECT_FALSE(finish(UploadPickFlows::pickAndUploadAttachment(host, view, "shop_image")));
    EXPECT_TRUE(uploads.isEmpty());
}

TEST_F(UploadPickFlowsTest, CroppedPictureUploadsDirectWithItsOwner)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString source = folder.filePath("photo.png");
    ASSERT_TRUE(image.save(source));
    host.picture = source;

    const std::optional<QString> url = finish(UploadPickFlows::pickCropAndUpload(host, avatar()));
    ASSERT_EQ(url, QString("https://cdn.test/1"));
    EXPECT_EQ(countOf("POST", "/api/v1/upload/presign"), 0) << "academy icons never take the presigned path";
    const QByteArray body = uploads.first().body + uploads.first().target;
    EXPECT_TRUE(body.contains("academy_icon"));
    EXPECT_TRUE(body.contains("1100000000000000001"));
    EXPECT_TRUE(body.contains("filename=\"cropped.png\""));
    const auto &record = RecordingUploadProgress::record();
    EXPECT_EQ(record.shown, 1);
    EXPECT_EQ(record.closed, 1);
    ASSERT_FALSE(record.states.isEmpty());
    EXPECT_EQ(record.states.first().sentBytes, 0);
    EXPECT_TRUE(record.states.last().isDone);
    EXPECT_FALSE(record.states.last().fileName) << "a single picture's dialog shows no name";
    EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(UploadPickFlowsTest, CropUploadFailureAndCancel)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    host.picture = folder.filePath("p.png");
    ASSERT_TRUE(image.save(*host.picture));

    const struct {
        const char *label;
        int status;
        QByteArray body;
        bool cancel;
        QStringList errors;
    } cases[] = {
        {"the server's refusal, in words", 413, R"({"error":"too large"})", false, {"*"}},
        {"no text from the server", 500, "{}", false, {"*"}}, // some message, never an empty toast
        {"cancelled in the dialog", 200, R"({"url":"https://cdn.test/x"})", true, {}},
    };
    for (const auto &c : cases) {
        host.errors.clear();
        RecordingUploadProgress::reset();
        onUpload = [&](const SeenRequest &) {
            if (c.cancel)
                RecordingUploadProgress::record().cancel();
            return Answer{Answer::respond, c.status, c.body, {{"Content-Type", "application/json"}}};
        };
        EXPECT_FALSE(finish(UploadPickFlows::pickCropAndUpload(host, avatar()))) << c.label;
        if (c.errors == QStringList{"*"}) {
            ASSERT_EQ(host.errors.size(), 1) << c.label;
            EXPECT_FALSE(host.errors.first().trimmed().isEmpty()) << c.label;
        } else {
            EXPECT_EQ(host.errors, c.errors) << c.label;
        }
        EXPECT_EQ(RecordingUploadProgress::record().closed, 1) << c.label;
    }

    host.picture.reset(); // nothing picked: no dialog, no request
    RecordingUploadProgress::reset();
    const int before = int(uploads.size());
    EXPECT_FALSE(finish(UploadPickFlows::pickCropAndUpload(host, avatar())));
    EXPECT_EQ(RecordingUploadProgress::record().shown, 0);
    EXPECT_EQ(uploads.size(), before);
}
