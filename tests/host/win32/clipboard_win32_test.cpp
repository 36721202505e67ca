#include "host_win32_fixture.h"
#include "input_port_win32.h"

#include <cstring>

class ClipboardWin32 : public HostWin32Fixture {
protected:
    ChannelAnswer input(std::string_view method, const ChannelValue &args = {}) { return call(HostContract::inputChannel, method, args); }
    std::string kind(const ChannelAnswer &a) { return a.value.member<std::string>("kind") ? *a.value.member<std::string>("kind") : "null"; }
    void put(UINT format, const void *data, std::size_t size, bool empty = true)
    {
        ASSERT_TRUE(OpenClipboard(host->Handle()));
        if (empty)
            EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
        SetClipboardData(format, block);
        CloseClipboard();
    }
};

TEST_F(ClipboardWin32, FilesRoundTripInOrderWithNonAsciiNames)
{
    const ChannelValue::List paths{"C:\\b.txt", "", 5, "C:\\Übung\\файл.pdf"};
    EXPECT_EQ(input("copyFilesToClipboard", ChannelValue::Map{{"paths", paths}}).value, ChannelValue(true));
    EXPECT_EQ(input("hasClipboardRichContent").value, ChannelValue(true));
    const ChannelAnswer payload = input("readClipboardPayload");
    ASSERT_EQ(kind(payload), "files");
    EXPECT_EQ(*payload.value.member<ChannelValue::List>("paths"), (ChannelValue::List{"C:\\b.txt", "C:\\Übung\\файл.pdf"}));
}

TEST_F(ClipboardWin32, TextBeatsImagesUnlessBlank)
{
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    const wchar_t text[] = L"hi";
    put(CF_UNICODETEXT, text, sizeof text);
    put(InputPortWin32::pngFormat(), png, sizeof png, false);
    EXPECT_EQ(kind(input("readClipboardPayload")), "text");

    const wchar_t blank[] = L" \r\n";
    put(CF_UNICODETEXT, blank, sizeof blank);
    put(InputPortWin32::pngFormat(), png, sizeof png, false);
    ChannelAnswer a = input("readClipboardPayload");
    ASSERT_EQ(kind(a), "image");
    EXPECT_EQ(*a.value.member<std::string>("format"), "png");
    EXPECT_EQ(a.value.member<ChannelValue::Bytes>("bytes")->size(), sizeof png);

    put(CF_UNICODETEXT, blank, sizeof blank);
    a = input("readClipboardPayload");
    ASSERT_EQ(kind(a), "text");
    EXPECT_EQ(*a.value.member<std::string>("text"), " \r\n");
}

TEST_F(ClipboardWin32, DibAndBitmapBecomeBmpFiles)
{
    std::vector<std::uint8_t> dib(40 + 4, 0);
    dib[0] = 40; dib[4] = 1; dib[8] = 1; dib[12] = 1; dib[14] = 32;
    EXPECT_EQ(input("copyImageToClipboard", ChannelValue::Map{{"dibBytes", ChannelValue::Bytes(dib)}}).value, ChannelValue(true));
    ChannelAnswer a = input("readClipboardPayload");
    ASSERT_EQ(kind(a), "image");
    const auto &bmp = *a.value.member<ChannelValue::Bytes>("bytes");
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(std::uint32_t(bmp[2] | bmp[3] << 8 | bmp[4] << 16 | bmp[5] << 24), bmp.size());

    // Only a bitmap on the clipboard (the system derives the DIB formats from it).
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 2);
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(OpenClipboard(host->Handle()));
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, bitmap);
    CloseClipboard();
    a = input("readClipboardPayload");
    ASSERT_EQ(kind(a), "image");
    EXPECT_EQ(*a.value.member<std::string>("format"), "bmp");
    const auto &fromBitmap = *a.value.member<ChannelValue::Bytes>("bytes");
    EXPECT_EQ(fromBitmap[0], 'B');
    EXPECT_EQ(std::uint32_t(fromBitmap[2] | fromBitmap[3] << 8 | fromBitmap[4] << 16 | fromBitmap[5] << 24), fromBitmap.size());
    EXPECT_GE(fromBitmap.size(), 14u + 40u + 3u * 2u * 4u);
}

TEST_F(ClipboardWin32, PngAndPathArePlacedTogether)
{
    const ChannelValue::Bytes png{0x89, 'P', 'N', 'G'};
    EXPECT_EQ(input("copyImageToClipboard", ChannelValue::Map{{"pngBytes", png}, {"filePath", "C:\\p.png"}}).value, ChannelValue(true));
    EXPECT_TRUE(IsClipboardFormatAvailable(InputPortWin32::pngFormat()));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_HDROP));
}

TEST_F(ClipboardWin32, TextReadsFromUnicodeAndAnsi)
{
    const wchar_t unicode[] = L"Grüße \U0001F600";
    put(CF_UNICODETEXT, unicode, sizeof unicode);
    EXPECT_EQ(input("hasClipboardText").value, ChannelValue(true));
    EXPECT_EQ(input("readClipboardText").value, ChannelValue("Grüße \xF0\x9F\x98\x80"));

    const char ansi[] = "caf\xE9"; // é in the ANSI code page (1252 in wine's default locale)
    put(CF_TEXT, ansi, sizeof ansi);
    EXPECT_EQ(input("readClipboardText").value, ChannelValue("café"));

    OpenClipboard(host->Handle());
    EmptyClipboard();
    CloseClipboard();
    EXPECT_TRUE(input("readClipboardText").value.isNull());
    EXPECT_TRUE(input("readClipboardPayload").value.isNull());
}
