#include "models/attachment_record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

QJsonValue attachmentJson(const char *text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text));
    return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
}

AttachmentRecord readAttachment(const char *json)
{
    const auto record = AttachmentRecord::tryFromRaw(attachmentJson(json));
    EXPECT_TRUE(record) << json;
    return record.value_or(AttachmentRecord{});
}

} // namespace

TEST(AttachmentRecord, AlternateKeysInOrder)
{
    const AttachmentRecord a = readAttachment(R"({"url":"https://h/a","fileName":"x.png","contentType":"image/png","file_size":"2048",
        "w":"640","h":480.7,"posterUrl":"https://h/p.jpg","duration_seconds":" 12.5 "})");
    EXPECT_EQ(a.fileName, "x.png");
    EXPECT_EQ(a.contentType, "image/png");
    EXPECT_EQ(a.fileSize, 2048);
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 480);
    EXPECT_EQ(a.thumbnailUrl, "https://h/p.jpg");
    EXPECT_EQ(a.durationSeconds, 12.5);

    // A text key present but empty wins; a number key that gives no number passes to the next.
    const AttachmentRecord b = readAttachment(R"({"url":"https://h/pic.png","content_type":"","contentType":"image/png",
        "size":"abc","file_size":2048,"width":null,"w":5,"thumbnail_url":null,"thumbnail":""})");
    EXPECT_EQ(b.contentType, "");
    EXPECT_EQ(b.fileSize, 2048);
    EXPECT_EQ(b.width, 5);
    EXPECT_EQ(b.thumbnailUrl, "");
    EXPECT_EQ(b.category(), AttachmentCategory::image); // from the url's ending

    // Null values of the upload reply read as absent; a zero width passes through unchanged.
    const AttachmentRecord c = readAttachment(R"({"url":"u","width":0,"height":-3,"thumbnail_url":null,"duration":null})");
    EXPECT_EQ(c.width, 0);
    EXPECT_EQ(c.height, -3);
    EXPECT_FALSE(c.thumbnailUrl);
    EXPECT_FALSE(c.durationSeconds);
}

TEST(AttachmentRecord, NumberReading)
{
    struct Case {
        QJsonValue value;
        std::optional<qint64> integer;
        std::optional<double> real;
    };
    const Case cases[] = {
        {QJsonValue(7), 7, 7.0},
        {QJsonValue(qint64(9007199254740993)), qint64(9007199254740993), 9007199254740992.0},
        {QJsonValue(12.9), 12, 12.9},
        {QJsonValue(-12.9), -12, -12.9},
        {QJsonValue("12.9"), 12, 12.9},
        {QJsonValue(" -5 "), -5, -5.0},
        {QJsonValue("+42"), 42, 42.0},
        {QJsonValue("1e3"), 1000, 1000.0},
        {QJsonValue(".5"), 0, 0.5},
        {QJsonValue("1e400"), std::nullopt, std::nullopt},
        {QJsonValue("99999999999999999999"), std::nullopt, 1e20},
        {QJsonValue("abc"), std::nullopt, std::nullopt},
        {QJsonValue("0x10"), std::nullopt, std::nullopt},
        {QJsonValue("e"), std::nullopt, std::nullopt},
        {QJsonValue("-"), std::nullopt, std::nullopt},
        {QJsonValue("1-2"), std::nullopt, std::nullopt},
        {QJsonValue("1,5"), std::nullopt, std::nullopt},
        {QJsonValue("inf"), std::nullopt, std::nullopt},
        {QJsonValue("NaN"), std::nullopt, std::nullopt},
        {QJsonValue(""), std::nullopt, std::nullopt},
        {QJsonValue("   "), std::nullopt, std::nullopt},
        {QJsonValue(true), std::nullopt, std::nullopt},
        {QJsonValue(QJsonArray{1}), std::nullopt, std::nullopt},
        {QJsonValue(), std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QJsonDocument(QJsonArray{c.value}).toJson(QJsonDocument::Compact).toStdString());
        EXPECT_EQ(AttachmentRecord::parseInt(c.value), c.integer);
        EXPECT_EQ(AttachmentRecord::parseDouble(c.value), c.real);
    }
    EXPECT_EQ(readAttachment(R"({"url":"u","size":"-5"})").fileSize, 0);
    EXPECT_EQ(readAttachment(R"({"url":"u","size":-5,"file_size":9})").fileSize, 0); // a number that is negative still wins
}

TEST(AttachmentRecord, UsableRule)
{
    for (const char *json : {R"({"url":""})", R"({"url":null})", R"({"filename":"a.pdf"})", R"([1])"})
        EXPECT_FALSE(AttachmentRecord::tryFromRaw(attachmentJson(json))) << json;
    EXPECT_FALSE(AttachmentRecord::tryFromRaw(QJsonValue(5)));
    EXPECT_FALSE(AttachmentRecord::tryFromRaw(QJsonValue()));
    EXPECT_FALSE(AttachmentRecord::tryFromRaw(QJsonValue(QString())));

    // A bare text is the url, untrimmed, and names the file.
    const auto bare = AttachmentRecord::tryFromRaw(QJsonValue(" https://h/f/report%20final.pdf?sig=1"), QStringLiteral("tag"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->url, " https://h/f/report%20final.pdf?sig=1");
    EXPECT_EQ(bare->fileName, "report final.pdf");
    EXPECT_EQ(bare->category(), AttachmentCategory::pdf);
    EXPECT_EQ(bare->heroTag, "tag");
    // A url of another JSON kind is taken in its text form.
    EXPECT_EQ(readAttachment(R"({"url":12})").url, "12");
}

TEST(AttachmentRecord, NameFromTheUrl)
{
    struct Case {
        const char *url;
        const char *name;
    };
    const Case cases[] = {
        {"https://h/a/report%20final.pdf?x=1", "report final.pdf"},
        {"https://h/a/c++%2B.txt", "c+++.txt"},
        {"https://h/a/%D0%BF%D1%80.txt", "пр.txt"},
        {"https://h/a/", "attachment"},
        {"https://h/a/?q=1", "attachment"},
        {"https://h/a/bad%zz.txt", "bad%zz.txt"},
        {"https://h/a/cut%2", "cut%2"},
        {"https://h/a/notutf8%FF.txt", "notutf8%FF.txt"},
        {"plain", "plain"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AttachmentRecord::nameFromUrl(QString::fromUtf8(c.url)), QString::fromUtf8(c.name)) << c.url;

    EXPECT_EQ(readAttachment(R"({"url":"https://h/x.pdf","filename":"file"})").fileName, "x.pdf");
    EXPECT_EQ(readAttachment(R"({"url":"https://h/x.pdf","filename":"attachment"})").fileName, "x.pdf");
    EXPECT_EQ(readAttachment(R"({"url":"https://h/x.pdf","filename":"File"})").fileName, "File");
    EXPECT_EQ(readAttachment(R"({"url":"https://h/x.pdf","filename":""})").fileName, "x.pdf");
}

TEST(AttachmentRecord, Classification)
{
    struct Case {
        const char *url, *name, *type;
        AttachmentCategory category;
    };
    using C = AttachmentCategory;
    const Case cases[] = {
        {"https://h/a.bin", "", "IMAGE/PNG", C::image},
        {"https://h/A.PNG", "", "", C::image},
        {"https://h/a.avif", "", "", C::image},
        {"https://h/a.png?x", "photo", "", C::generic},
        {"https://h/a?x", "x.GIF", "", C::image},
        {"https://h/a?x", "x.bmp", "", C::generic}, // the name list is shorter than the url list
        {"https://h/a.mkv", "", "", C::video},
        {"https://h/a?x", "v.mov", "", C::video},
        {"https://h/a?x", "v.mkv", "", C::generic},
        {"https://h/a", "", "audio/ogg", C::audio},
        {"https://h/a.opus", "", "", C::audio},
        {"https://h/a", "", "application/x-pdf-ish", C::pdf},
        {"https://h/a?x", "r.PDF", "", C::pdf},
        {"https://h/a.rtf", "", "", C::document},
        {"https://h/a?x", "n.md", "", C::document},
        {"https://h/a.ods", "", "", C::spreadsheet},
        {"https://h/a?x", "s.csv", "", C::spreadsheet},
        {"https://h/a.odp", "", "", C::presentation},
        {"https://h/a?x", "p.pptx", "", C::presentation},
        {"https://h/a.gz", "", "", C::archive},
        {"https://h/a?x", "a.tar.gz", "", C::archive},
        {"https://h/a?x", "a.gz", "", C::generic},
        {"https://h/a?x", "B.TAR.GZ", "", C::archive},
        {"https://h/a?x", "tar.gz", "", C::generic}, // no ".tar" before the ".gz"
        {"https://h/a.", "x.", "", C::generic},
        {"https://h/a.jpegs", "", "", C::generic},
        {"https://h/ä.png", "", "", C::image},
        {"https://h/a.mKv", "", "", C::video}, // the Kelvin sign folds onto "k"
        {"https://h/a.hpp", "", "", C::code},
        {"https://h/a?x", "m.hpp", "", C::code},
        {"https://h/a.json", "", "", C::code},
        {"https://h/a?x", "m.json", "", C::generic},
        {"https://h/a.c", "", "text/plain", C::code},
        {"https://h/a", "", "", C::generic},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AttachmentCategories::classify(c.url, c.name, c.type), c.category) << c.url << " " << c.name << " " << c.type;
    }
    EXPECT_EQ(AttachmentCategories::text(C::spreadsheet), "AttachmentCategory.spreadsheet");
}

TEST(AttachmentRecord, ExtensionLabelAndShownName)
{
    EXPECT_EQ(readAttachment(R"({"url":"https://h/x","filename":"Report.final.PdF"})").extensionLabel(), "PDF");
    EXPECT_EQ(readAttachment(R"({"url":"https://h/x.jsonl?sig=a.b"})").extensionLabel(), "JSONL");
    EXPECT_EQ(readAttachment(R"({"url":"https://h/x","filename":"README"})").extensionLabel(), "");
    EXPECT_EQ(readAttachment(R"({"url":"https://h/x","filename":"trailing."})").extensionLabel(), "");
    // Right-to-left overrides cannot make "exe" look like "pdf".
    EXPECT_EQ(AttachmentRecord::displayName(QString::fromUtf8("invoice\u202Efdp.exe")), "invoicefdp.exe");
    EXPECT_EQ(AttachmentRecord::displayName(QString::fromUtf8("a\u2066b\u2069\u200Fc")), "abc");
}
