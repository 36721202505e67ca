#pragma once

#include "drop_pacer.h"
#include "win32_api.h"

#include <ole2.h>

class HostWindowWin32;

// The window's OLE drop target: accepts drags that carry a file list and sends the paced drop
// events to the app. Only the reference count may change off the UI thread.
class DropTargetWin32 final : public IDropTarget {
public:
    DropTargetWin32(HostWindowWin32 *owner, HWND targetWindow);

    // Owner and window gone: every later drag is refused and nothing is sent.
    void Detach();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject *data, DWORD keyState, POINTL point, DWORD *effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD *effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject *data, DWORD keyState, POINTL point, DWORD *effect) override;

    bool Accepting() const { return m_pacer.accepting(); }

private:
    ~DropTargetWin32() = default;
    void ToLogical(POINTL point, double &x, double &y) const;
    void Send(const std::optional<ChannelValue> &event);

    volatile LONG m_refCount = 1;
    HostWindowWin32 *m_owner;
    HWND m_targetWindow;
    DropPacer m_pacer;
};
