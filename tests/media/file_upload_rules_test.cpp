#include "services/file_upload_service.h"
#include "utils/app_settings.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>

TEST(FileUploadRules, ContentTypeTable)
{
    const QList<std::pair<QString, QString>> cases = {
        {"Photo.HEIF", "image/heic"}, {"a.heic", "image/heic"}, {"voice.opus", "audio/ogg"},
        {"clip.m4v", "video/mp4"}, {"main.ts", "text/plain"}, {"notes", "application/octet-stream"},
        {"archive.", "application/octet-stream"}, {"backup.tar.gz", "application/gzip"},
        {"x.JPEG", "image/jpeg"}, {"deck.pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {"page.htm", "text/html"}, {"app.mjs", "text/javascript"}, {"data.7z", "application/x-7z-compressed"},
        {"r.rar", "application/vnd.rar"}, {"c:\\dir.png\\file", "application/octet-stream"}, {"", "application/octet-stream"},
    };
    for (const auto &[name, type] : cases)
        EXPECT_EQ(FileUploadService::mimeTypeForFile(name), type) << name.toStdString();
}

TEST(FileUploadRules, PurposesAndFields)
{
    for (const char *purpose : {"avatar", "banner", "user_banner", "profile_banner", "academy_icon", "academy_banner",
                                "group_icon", "group_banner"})
        EXPECT_TRUE(FileUploadService::isDirectOnlyPurpose(purpose)) << purpose;
    for (const char *purpose : {"chat", "document", "assignment_submission", "shop_image", "shop_preview",
                                "shop_delivery", "event_banner", "badge_icon"})
        EXPECT_FALSE(FileUploadService::isDirectOnlyPurpose(purpose)) << purpose;

    FileUploadTarget noChannel{QStringLiteral("chat"), 0, std::nullopt, std::nullopt};
    EXPECT_FALSE(FileUploadService::presignBody("a.txt", 3, "text/plain", noChannel).contains("channel_id"));
    EXPECT_EQ(FileUploadService::directFields(noChannel), (ApiQueryParams{{"purpose", "chat"}}));
    FileUploadTarget all{QStringLiteral("document"), 1600000000000000001, 7, 0};
    const QJsonObject body = FileUploadService::presignBody("a.txt", 3, "text/plain", all);
    EXPECT_EQ(body.value("channel_id").toInteger(), 1600000000000000001);
    EXPECT_EQ(body.value("size").toInteger(), 3);
    EXPECT_EQ(FileUploadService::directFields(all),
              (ApiQueryParams{{"purpose", "document"}, {"channel_id", "1600000000000000001"}, {"academy_id", "7"}}));
}

TEST(FileUploadRules, PresignAnswers)
{
    AppSettings::setBackendUrl(QUrl("https://api.example.test"));
    struct PresignCase {
        QJsonObject json;
        bool usable;
        QString publicUrl;
    };
    const QList<PresignCase> cases = {
        {{{"upload_url", "https://s3.example.test/put?sig=1"}, {"url", "https://cdn/x"}}, true, "https://cdn/x"},
        {{{"upload_url", "https://s3.example.test/put"}, {"public_url", "https://cdn/p"}}, true, "https://cdn/p"},
        {{{"upload_url", "https://s3.example.test/put"}, {"url", QJsonValue::Null}, {"public_url", "https://cdn/p"}}, true, "https://cdn/p"},
        {{{"upload_url", ""}, {"url", "https://cdn/x"}}, false, ""},
        {{{"upload_url", "https://s3/put"}, {"url", ""}}, false, ""},
        {{{"upload_url", "http://s3.example.test/put"}, {"url", "https://cdn/x"}}, false, ""},
        {{{"upload_url", "/relative/put"}, {"url", "https://cdn/x"}}, false, ""},
        {{{"upload_url", "file:///etc/passwd"}, {"url", "https://cdn/x"}}, false, ""},
        {{{"upload_url", "https://user:pw@s3/put"}, {"url", "https://cdn/x"}}, false, ""},
    };
    for (const auto &c : cases) {
        const auto answer = FileUploadService::readPresignAnswer(c.json);
        EXPECT_EQ(answer.has_value(), c.usable) << QJsonDocument(c.json).toJson().toStdString();
        if (answer)
            EXPECT_EQ(answer->publicUrl, c.publicUrl);
    }
    // Plain http only while the backend itself is on this machine.
    AppSettings::setBackendUrl(QUrl("http://127.0.0.1:8080"));
    EXPECT_TRUE(FileUploadService::readPresignAnswer({{"upload_url", "http://127.0.0.1:9/put"}, {"url", "u"}}));
    AppSettings::reset();
}

TEST(FileUploadRules, ResultMaps)
{
    const QJsonObject presigned = FileUploadService::presignedResult("https://cdn/x", "a.png", 10, "image/png");
    EXPECT_EQ(presigned.keys(), (QStringList{"content_type", "filename", "size", "url"}));
    const auto direct = FileUploadService::directResult({{"url", "https://cdn/y"}, {"thumbnail", "https://cdn/t"}, {"width", 4}},
                                                        "a.png", 10, "image/png");
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->size(), 8);
    EXPECT_EQ(direct->value("thumbnail_url").toString(), "https://cdn/t");
    EXPECT_EQ(direct->value("width").toInt(), 4);
    EXPECT_TRUE(direct->value("height").isNull());
    EXPECT_TRUE(direct->value("duration").isNull());
    EXPECT_FALSE(FileUploadService::directResult({{"url", QJsonValue::Null}}, "a", 1, "x"));
    EXPECT_FALSE(FileUploadService::directResult({}, "a", 1, "x"));
}
