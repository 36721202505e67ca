#pragma once

#include "engine_view_win32.h"

#include <map>

// Stand-in for the UI engine's Windows embedding until the engine runs on Windows: a plain
// child view window, a registry of channel handlers, and host-to-app calls written one per
// line to the file named by KORVEL_HOST_APP_LOG (nothing when unset).
class EngineViewStandIn : public EngineViewWin32 {
public:
    EngineViewStandIn(int width, int height);
    ~EngineViewStandIn() override;

    bool valid() const override { return m_view != nullptr; }
    HWND viewWindow() const override { return m_view; }
    std::optional<LRESULT> handleTopLevelMessage(HWND, UINT, WPARAM, LPARAM) override { return std::nullopt; }
    void reloadSystemFonts() override {}
    void forceRedraw() override;
    void registerPlugin(std::string_view registrarName) override { plugins.emplace_back(registrarName); }
    void setMethodHandler(std::string_view channel, Handler handler) override;
    void invokeOnApp(std::string_view channel, std::string_view method, const ChannelValue &argument) override;

    // Calls a host handler the way the app would; "not implemented" without a handler.
    ChannelAnswer call(std::string_view channel, std::string_view method, const ChannelValue &arguments);

    struct AppCall {
        std::string channel;
        std::string method;
        ChannelValue argument;
    };
    std::vector<AppCall> appCalls;
    // Key messages that reached the view's own procedure (what the engine would see).
    struct ViewMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    static std::vector<ViewMessage> viewMessages;
    std::vector<std::string> plugins;
    static constexpr const wchar_t *viewClassName = L"KORVEL_VIEW_STAND_IN";

private:
    HWND m_view = nullptr;
    std::map<std::string, Handler, std::less<>> m_handlers;
};
