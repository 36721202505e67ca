#include "engine_view_stand_in_win32.h"

#include <cstdio>
#include <cstdlib>

std::vector<EngineViewStandIn::ViewMessage> EngineViewStandIn::viewMessages;

namespace {
LRESULT CALLBACK standInViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST)
        EngineViewStandIn::viewMessages.push_back({message, wParam, lParam});
    return DefWindowProcW(window, message, wParam, lParam);
}
} // namespace

EngineViewStandIn::EngineViewStandIn(int width, int height)
{
    static const ATOM viewClass = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = standInViewProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = viewClassName;
        return RegisterClassExW(&wc);
    }();
    (void)viewClass;
    // Created without a parent; AttachContent makes it the host window's child.
    m_view = CreateWindowExW(0, viewClassName, L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (m_view) {
        SetWindowLongPtrW(m_view, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    }
}

EngineViewStandIn::~EngineViewStandIn()
{
    if (m_view && IsWindow(m_view))
        DestroyWindow(m_view);
}

void EngineViewStandIn::forceRedraw()
{
    if (m_view)
        InvalidateRect(m_view, nullptr, TRUE);
}

void EngineViewStandIn::setMethodHandler(std::string_view channel, Handler handler)
{
    if (handler)
        m_handlers.insert_or_assign(std::string(channel), std::move(handler));
    else if (auto it = m_handlers.find(channel); it != m_handlers.end())
        m_handlers.erase(it);
}

void EngineViewStandIn::invokeOnApp(std::string_view channel, std::string_view method, const ChannelValue &argument)
{
    appCalls.push_back({std::string(channel), std::string(method), argument});
    if (const char *log = std::getenv("KORVEL_HOST_APP_LOG")) {
        if (FILE *f = std::fopen(log, "a")) {
            std::fprintf(f, "%.*s %.*s\n", int(channel.size()), channel.data(), int(method.size()), method.data());
            std::fclose(f);
        }
    }
}

ChannelAnswer EngineViewStandIn::call(std::string_view channel, std::string_view method, const ChannelValue &arguments)
{
    auto it = m_handlers.find(channel);
    if (it == m_handlers.end())
        return ChannelAnswer::notImplemented();
    ChannelAnswer answer;
    bool answered = false;
    const Handler handler = it->second;
    handler(method, arguments, [&](ChannelAnswer a) {
        if (!answered) {
            answered = true;
            answer = std::move(a);
        }
    });
    return answer;
}
