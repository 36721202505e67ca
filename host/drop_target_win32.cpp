#include "drop_target_win32.h"

#include "host_window_win32.h"
#include "input_port_win32.h"

namespace {

FORMATETC fileListFormat() { return FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

UINT windowDpi(HWND window)
{
    using GetDpiForWindowFn = UINT(WINAPI *)(HWND);
    static GetDpiForWindowFn getDpi = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return getDpi && window ? getDpi(window) : 0;
}

} // namespace

DropTargetWin32::DropTargetWin32(HostWindowWin32 *owner, HWND targetWindow) : m_owner(owner), m_targetWindow(targetWindow) {}

void DropTargetWin32::Detach()
{
    m_owner = nullptr;
    m_targetWindow = nullptr;
    m_pacer.detach();
}

HRESULT DropTargetWin32::QueryInterface(REFIID riid, void **out)
{
    if (!out)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
        *out = static_cast<IDropTarget *>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG DropTargetWin32::AddRef() { return ULONG(InterlockedIncrement(&m_refCount)); }

ULONG DropTargetWin32::Release()
{
    const LONG count = InterlockedDecrement(&m_refCount);
    if (count == 0)
        delete this;
    return ULONG(count);
}

void DropTargetWin32::ToLogical(POINTL point, double &x, double &y) const
{
    POINT client{point.x, point.y};
    if (m_targetWindow)
        ScreenToClient(m_targetWindow, &client);
    x = dropLogical(client.x, windowDpi(m_targetWindow));
    y = dropLogical(client.y, windowDpi(m_targetWindow));
}

void DropTargetWin32::Send(const std::optional<ChannelValue> &event)
{
    if (event && m_owner)
        m_owner->SendDropEvent(*event);
}

HRESULT DropTargetWin32::DragEnter(IDataObject *data, DWORD, POINTL point, DWORD *effect)
{
    if (!effect)
        return E_INVALIDARG;
    FORMATETC format = fileListFormat();
    const bool files = data && m_owner && data->QueryGetData(&format) == S_OK;
    double x = 0, y = 0;
    if (files)
        ToLogical(point, x, y);
    Send(m_pacer.enter(files, x, y, GetTickCount64()));
    *effect = m_pacer.accepting() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT DropTargetWin32::DragOver(DWORD, POINTL point, DWORD *effect)
{
    if (!effect)
        return E_INVALIDARG;
    if (!m_pacer.accepting() || !m_owner) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    *effect = DROPEFFECT_COPY;
    double x = 0, y = 0;
    ToLogical(point, x, y);
    Send(m_pacer.over(x, y, GetTickCount64()));
    return S_OK;
}

HRESULT DropTargetWin32::DragLeave()
{
    const auto event = m_pacer.leave();
    if (m_owner)
        Send(event);
    return S_OK;
}

HRESULT DropTargetWin32::Drop(IDataObject *data, DWORD, POINTL point, DWORD *effect)
{
    const bool wasAccepting = m_pacer.accepting();
    if (!effect) {
        m_pacer.leave();
        return E_INVALIDARG;
    }
    *effect = DROPEFFECT_NONE;
    if (!wasAccepting || !data || !m_owner) {
        m_pacer.leave();
        return S_OK;
    }
    FORMATETC format = fileListFormat();
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) != S_OK) {
        Send(m_pacer.leave());
        return S_OK;
    }
    std::vector<std::string> paths;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        if (auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal))) {
            paths = PathsFromDrop(drop);
            GlobalUnlock(medium.hGlobal);
        }
    }
    ReleaseStgMedium(&medium);
    double x = 0, y = 0;
    ToLogical(point, x, y);
    const auto event = m_pacer.drop(paths, x, y);
    if (event && *event->member<std::string>("type") == "drop")
        *effect = DROPEFFECT_COPY;
    Send(event);
    return S_OK;
}
