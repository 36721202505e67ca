#pragma once

#include "native_host_port.h"

#include <QPointer>
#include <QWindow>

class DesktopNotifierQt;
class KeepAwakeQt;

// The native channel's window work on a QWindow: attention, raising, focus, the recorded
// frame theme; keep-awake and notifications go to their D-Bus helpers.
class NativePortQt : public NativeHostPort {
public:
    NativePortQt(KeepAwakeQt &keepAwake, DesktopNotifierQt &notifier);

    void setWindow(QWindow *window);
    QWindow *window() const { return m_window; }

    bool hasWindow() override { return m_window != nullptr; }
    std::int64_t windowHandle() override;
    void flashAttention(bool start) override;
    void showNoActivate() override;
    void bringToFront() override;
    bool isFocused() override;
    void setDarkFrame(bool dark) override;
    void setKeepAwake(bool on) override;
    void showNotification(const NotificationText &text, std::function<void(bool)> done) override;
    void removeNotification() override;

    bool darkFrame() const { return m_dark; }
    bool attentionRequested() const { return m_attention; }

private:
    QPointer<QWindow> m_window;
    KeepAwakeQt &m_keepAwake;
    DesktopNotifierQt &m_notifier;
    bool m_dark = true; // the frame starts dark
    bool m_attention = false;
};
