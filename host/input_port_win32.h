#pragma once

#include "input_host_port.h"
#include "win32_api.h"

// The input channel's clipboard work on Win32. The clipboard is opened with up to 8 attempts,
// 4 ms apart, and closed again on every path.
class InputPortWin32 : public InputHostPort {
public:
    explicit InputPortWin32(HWND owner) : m_owner(owner) {}

    bool hasText() override;
    bool hasRichContent() override;
    std::optional<std::string> readText() override;
    std::optional<ChannelValue::Map> readPayload() override;
    bool copyFiles(const std::vector<std::string> &paths) override;
    bool copyImage(const ChannelValue::Bytes &png, const ChannelValue::Bytes &dib, const std::string &filePath) override;

    static UINT pngFormat();
    static UINT mimePngFormat();
    static UINT jfifFormat();

private:
    bool open();
    HWND m_owner;
};

// The UTF-8 paths of a drop handle: 1 to 256 files, empty names left out.
std::vector<std::string> PathsFromDrop(HDROP drop);
