#include "host_qt_fixture.h"

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QUrl>

class InputChannelQt : public HostQtFixture {
protected:
    void SetUp() override { makeHost(); }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    static void putMime(const std::function<void(QMimeData &)> &fill)
    {
        auto *mime = new QMimeData;
        fill(*mime);
        QGuiApplication::clipboard()->setMimeData(mime);
    }
    static ChannelValue::Bytes pngBytes(QSize size)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return {out.begin(), out.end()};
    }
    std::string kind(const ChannelAnswer &a) { return a.value.member<std::string>("kind") ? *a.value.member<std::string>("kind") : "null"; }
};

TEST_F(InputChannelQt, FilesCopiedComeBackAsFilesInOrder)
{
    const ChannelValue::List paths{"/tmp/b.txt", "", 5, "/tmp/Übung ä.pdf"};
    EXPECT_EQ(input("copyFilesToClipboard", ChannelValue::Map{{"paths", paths}}).value, ChannelValue(true));
    EXPECT_EQ(input("hasClipboardRichContent").value, ChannelValue(true));
    const ChannelAnswer payload = input("readClipboardPayload");
    EXPECT_EQ(kind(payload), "files");
    EXPECT_EQ(*payload.value.member<ChannelValue::List>("paths"), (ChannelValue::List{"/tmp/b.txt", "/tmp/Übung ä.pdf"}));
}

TEST_F(InputChannelQt, PayloadPicksFilesThenVisibleTextThenImagesThenBlankText)
{
    const auto png = pngBytes({4, 3});
    const QByteArray pngData(reinterpret_cast<const char *>(png.data()), qsizetype(png.size()));
    struct PayloadCase {
        const char *name;
        std::function<void(QMimeData &)> fill;
        std::string kind;
        std::string detail; // text, or image format
    };
    const PayloadCase cases[] = {
        {"text over png", [&](QMimeData &m) { m.setText(QStringLiteral("hi")); m.setData("image/png", pngData); }, "text", "hi"},
        {"blank text loses to png", [&](QMimeData &m) { m.setText(QStringLiteral(" \n")); m.setData("image/png", pngData); }, "image", "png"},
        {"blank text alone", [](QMimeData &m) { m.setText(QStringLiteral("  \r\n")); }, "text", "  \r\n"},
        {"jpeg", [](QMimeData &m) { m.setData("image/jpeg", "\xFF\xD8\xFF"); }, "image", "jpg"},
        {"bmp", [](QMimeData &m) { m.setData("image/bmp", "BM...."); }, "image", "bmp"},
        {"decoded image", [](QMimeData &m) { QImage i(2, 2, QImage::Format_RGB32); i.fill(Qt::blue); m.setImageData(i); }, "image", "png"},
        {"files over text", [](QMimeData &m) { m.setText(QStringLiteral("x")); m.setUrls({QUrl::fromLocalFile("/tmp/f")}); }, "files", ""},
        {"remote urls are text", [](QMimeData &m) { m.setUrls({QUrl("https://example.org/a")}); }, "text", "https://example.org/a"},
        {"empty", [](QMimeData &) {}, "null", ""},
    };
    for (const auto &c : cases) {
        putMime(c.fill);
        const ChannelAnswer a = input("readClipboardPayload");
        EXPECT_EQ(kind(a), c.kind) << c.name;
        if (c.kind == "text")
            EXPECT_EQ(*a.value.member<std::string>("text"), c.detail) << c.name;
        if (c.kind == "image")
            EXPECT_EQ(*a.value.member<std::string>("format"), c.detail) << c.name;
    }
}

TEST_F(InputChannelQt, ImagesGoOnTheClipboardInEveryFormatGiven)
{
    const auto png = pngBytes({2, 2});
    EXPECT_EQ(input("copyImageToClipboard", ChannelValue::Map{{"pngBytes", png}, {"filePath", "/tmp/p.png"}}).value, ChannelValue(true));
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(mime->data("image/png").size(), qsizetype(png.size()));
    EXPECT_EQ(mime->urls(), QList<QUrl>{QUrl::fromLocalFile("/tmp/p.png")});

    // A 1x1 32-bit packed DIB becomes a BMP file.
    ChannelValue::Bytes dib(44, 0);
    dib[0] = 40; dib[4] = 1; dib[8] = 1; dib[12] = 1; dib[14] = 32;
    EXPECT_EQ(input("copyImageToClipboard", ChannelValue::Map{{"dibBytes", dib}}).value, ChannelValue(true));
    const ChannelAnswer payload = input("readClipboardPayload");
    EXPECT_EQ(*payload.value.member<std::string>("format"), "bmp");
    const auto &bytes = *payload.value.member<ChannelValue::Bytes>("bytes");
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes.size(), 58u);
    EXPECT_EQ(bytes[2], 58);

    // A path alone writes nothing.
    putMime([](QMimeData &m) { m.setText(QStringLiteral("kept")); });
    EXPECT_EQ(input("copyImageToClipboard", ChannelValue::Map{{"filePath", "/tmp/p.png"}}).value, ChannelValue(false));
    EXPECT_EQ(input("readClipboardText").value, ChannelValue("kept"));
}

TEST_F(InputChannelQt, TextReadsAnswerNullWithoutText)
{
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(input("hasClipboardText").value, ChannelValue(false));
    EXPECT_TRUE(input("readClipboardText").value.isNull());
    EXPECT_TRUE(input("readClipboardPayload").value.isNull());
    QGuiApplication::clipboard()->setText(QStringLiteral("Grüße\r\n"));
    EXPECT_EQ(input("hasClipboardText").value, ChannelValue(true));
    EXPECT_EQ(input("readClipboardText").value, ChannelValue("Grüße\r\n"));
}
