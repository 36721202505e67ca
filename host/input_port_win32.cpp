#include "input_port_win32.h"

#include "channel_contract.h"
#include "dib_bmp.h"
#include "file_drop_block.h"
#include "utf_text.h"

#include <cstring>

using namespace HostContract::Input;

namespace {

constexpr SIZE_T clipCap = SIZE_T(HostContract::clipboardByteCap);

std::string wideToUtf8(const wchar_t *text, std::size_t length)
{
    return UtfText::utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t *>(text), length));
}

// The clipboard's text; the clipboard is open.
std::optional<std::string> readOpenClipboardText()
{
    if (IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
            if (auto *p = static_cast<const wchar_t *>(GlobalLock(h))) {
                const SIZE_T units = GlobalSize(h) / 2;
                std::size_t n = 0;
                while (n < units && p[n] != 0)
                    ++n;
                std::string out = wideToUtf8(p, n);
                GlobalUnlock(h);
                return out;
            }
        }
    }
    if (IsClipboardFormatAvailable(CF_TEXT)) {
        if (HANDLE h = GetClipboardData(CF_TEXT)) {
            if (auto *p = static_cast<const char *>(GlobalLock(h))) {
                const SIZE_T size = GlobalSize(h);
                std::size_t n = 0;
                while (n < size && p[n] != 0)
                    ++n;
                std::string out;
                const int wide = n ? MultiByteToWideChar(CP_ACP, 0, p, int(n), nullptr, 0) : 0;
                if (wide > 0) {
                    std::wstring buffer(std::size_t(wide), L'\0');
                    MultiByteToWideChar(CP_ACP, 0, p, int(n), buffer.data(), wide);
                    out = wideToUtf8(buffer.data(), buffer.size());
                }
                GlobalUnlock(h);
                return out;
            }
        }
    }
    return std::nullopt;
}

std::optional<ChannelValue::Bytes> readBlock(UINT format)
{
    if (format == 0 || !IsClipboardFormatAvailable(format))
        return std::nullopt;
    HANDLE h = GetClipboardData(format);
    if (!h)
        return std::nullopt;
    const SIZE_T size = GlobalSize(h);
    if (size < 1 || size > clipCap)
        return std::nullopt;
    const auto *p = static_cast<const std::uint8_t *>(GlobalLock(h));
    if (!p)
        return std::nullopt;
    ChannelValue::Bytes out(p, p + size);
    GlobalUnlock(h);
    return out;
}

std::optional<ChannelValue::Bytes> readBitmap()
{
    if (!IsClipboardFormatAvailable(CF_BITMAP))
        return std::nullopt;
    auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return std::nullopt;
    const std::uint64_t pixels = std::uint64_t(info.bmWidth) * std::uint64_t(info.bmHeight) * 4;
    if (pixels > clipCap)
        return std::nullopt;
    std::vector<std::uint8_t> dib(sizeof(BITMAPINFOHEADER) + pixels);
    auto *header = reinterpret_cast<BITMAPINFOHEADER *>(dib.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = info.bmWidth;
    header->biHeight = info.bmHeight;
    header->biPlanes = 1;
    header->biBitCount = 32;
    header->biCompression = BI_RGB;
    header->biSizeImage = DWORD(pixels);
    HDC screen = GetDC(nullptr);
    const int lines = GetDIBits(screen, bitmap, 0, UINT(info.bmHeight), dib.data() + sizeof(BITMAPINFOHEADER),
                                reinterpret_cast<BITMAPINFO *>(header), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines <= 0)
        return std::nullopt;
    return dibToBmpFile(dib.data(), dib.size());
}

HGLOBAL globalCopy(const void *data, std::size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return nullptr;
    void *p = GlobalLock(block);
    if (!p) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(p, data, size);
    GlobalUnlock(block);
    return block;
}

// Hands `block` to the clipboard; frees it when the clipboard refuses it.
bool placeOnClipboard(UINT format, HGLOBAL block)
{
    if (!block)
        return false;
    if (SetClipboardData(format, block))
        return true;
    GlobalFree(block);
    return false;
}

ChannelValue::Map imageMap(std::string_view format, ChannelValue::Bytes bytes)
{
    // Emplaced, not listed: an initializer list would copy the image once more.
    ChannelValue::Map map{{std::string(keyKind), "image"}, {std::string(keyFormat), format}};
    map.emplace(std::string(keyBytes), std::move(bytes));
    return map;
}

UINT registered(const wchar_t *name)
{
    return RegisterClipboardFormatW(name);
}

} // namespace

UINT InputPortWin32::pngFormat() { static const UINT f = registered(L"PNG"); return f; }
UINT InputPortWin32::mimePngFormat() { static const UINT f = registered(L"image/png"); return f; }
UINT InputPortWin32::jfifFormat() { static const UINT f = registered(L"JFIF"); return f; }

std::vector<std::string> PathsFromDrop(HDROP drop)
{
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    if (count == 0 || count > UINT(HostContract::maxDropPaths))
        return {};
    std::vector<std::string> out;
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0)
            continue;
        std::wstring name(std::size_t(length) + 1, L'\0');
        if (DragQueryFileW(drop, i, name.data(), length + 1) == 0)
            continue;
        std::string utf8 = wideToUtf8(name.data(), length);
        if (!utf8.empty())
            out.push_back(std::move(utf8));
    }
    return out;
}

bool InputPortWin32::open()
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (OpenClipboard(m_owner))
            return true;
        Sleep(4);
    }
    return false;
}

bool InputPortWin32::hasText() { return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT); }

bool InputPortWin32::hasRichContent()
{
    const UINT formats[] = {CF_HDROP, pngFormat(), mimePngFormat(), jfifFormat(), CF_DIBV5, CF_DIB, CF_BITMAP};
    for (UINT f : formats) {
        if (f != 0 && IsClipboardFormatAvailable(f))
            return true;
    }
    return false;
}

std::optional<std::string> InputPortWin32::readText()
{
    if (!hasText() || !open())
        return std::nullopt;
    auto text = readOpenClipboardText();
    CloseClipboard();
    return text;
}

std::optional<ChannelValue::Map> InputPortWin32::readPayload()
{
    pngFormat();
    mimePngFormat();
    jfifFormat();
    if (!open())
        return std::nullopt;
    std::optional<ChannelValue::Map> payload;
    std::optional<std::string> text;
    if (IsClipboardFormatAvailable(CF_HDROP)) {
        if (auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP))) {
            std::vector<std::string> paths = PathsFromDrop(drop);
            if (!paths.empty())
                payload = ChannelValue::Map{{std::string(keyKind), "files"}, {std::string(keyPaths), ChannelValue::List(paths.begin(), paths.end())}};
        }
    }
    if (!payload) {
        text = readOpenClipboardText();
        if (text && UtfText::hasVisibleByte(*text))
            payload = ChannelValue::Map{{std::string(keyKind), "text"}, {std::string(keyText), *text}};
    }
    if (!payload) {
        if (auto b = readBlock(pngFormat()))
            payload = imageMap("png", std::move(*b));
        else if (auto b = readBlock(mimePngFormat()))
            payload = imageMap("png", std::move(*b));
        else if (auto b = readBlock(jfifFormat()))
            payload = imageMap("jpg", std::move(*b));
    }
    if (!payload) {
        auto dib = readBlock(CF_DIBV5);
        if (!dib)
            dib = readBlock(CF_DIB);
        if (dib) {
            if (auto bmp = dibToBmpFile(dib->data(), dib->size()))
                payload = imageMap("bmp", std::move(*bmp));
        }
    }
    if (!payload) {
        if (auto bmp = readBitmap())
            payload = imageMap("bmp", std::move(*bmp));
    }
    if (!payload && text)
        payload = ChannelValue::Map{{std::string(keyKind), "text"}, {std::string(keyText), *text}};
    CloseClipboard();
    return payload;
}

bool InputPortWin32::copyFiles(const std::vector<std::string> &paths)
{
    const std::vector<std::uint8_t> block = FileDropBlock::build(paths);
    if (block.empty())
        return false;
    HGLOBAL global = globalCopy(block.data(), block.size());
    if (!global)
        return false;
    if (!open()) {
        GlobalFree(global);
        return false;
    }
    EmptyClipboard();
    const bool ok = placeOnClipboard(CF_HDROP, global);
    CloseClipboard();
    return ok;
}

bool InputPortWin32::copyImage(const ChannelValue::Bytes &png, const ChannelValue::Bytes &dib, const std::string &filePath)
{
    const UINT pngId = pngFormat();
    if (!open())
        return false;
    EmptyClipboard();
    bool result = false;
    if (!png.empty() && pngId != 0 && placeOnClipboard(pngId, globalCopy(png.data(), png.size())))
        result = true;
    if (!dib.empty() && placeOnClipboard(CF_DIB, globalCopy(dib.data(), dib.size())))
        result = true;
    if (!filePath.empty()) {
        const std::vector<std::uint8_t> block = FileDropBlock::build({filePath});
        if (!block.empty() && placeOnClipboard(CF_HDROP, globalCopy(block.data(), block.size())))
            result = true;
    }
    CloseClipboard();
    return result;
}
