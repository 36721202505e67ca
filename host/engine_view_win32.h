#pragma once

#include "channel_value.h"
#include "win32_api.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the Win32 host uses of the UI engine's Windows embedding: a view window, a top-level
// message hook, font reload, redraw, plug-in registrars and a messenger for the two channels.
class EngineViewWin32 {
public:
    using Reply = std::function<void(ChannelAnswer)>;
    using Handler = std::function<void(std::string_view method, const ChannelValue &arguments, const Reply &reply)>;

    virtual ~EngineViewWin32() = default;

    virtual bool valid() const = 0;            // an engine and a view exist
    virtual HWND viewWindow() const = 0;
    virtual std::optional<LRESULT> handleTopLevelMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void reloadSystemFonts() = 0;
    virtual void forceRedraw() = 0;
    virtual void registerPlugin(std::string_view registrarName) = 0;
    // An empty handler removes the channel's handler.
    virtual void setMethodHandler(std::string_view channel, Handler handler) = 0;
    // A call to the app; no answer is awaited.
    virtual void invokeOnApp(std::string_view channel, std::string_view method, const ChannelValue &argument) = 0;
};

struct ProjectSettingsWin32 {
    std::wstring dataFolder = L"data";
    std::vector<std::string> arguments; // UTF-8, without the program path
};

using EngineFactoryWin32 = std::function<std::unique_ptr<EngineViewWin32>(int width, int height, const ProjectSettingsWin32 &)>;
