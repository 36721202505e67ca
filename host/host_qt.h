#pragma once

#include "native_channel_logic.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class ChannelMessenger;
class DesktopNotifierQt;
class DropForwarderQt;
class InputPortQt;
class KeepAwakeQt;
class NativePortQt;
class PluginRegistrar;
class QClipboard;
class QWindow;

// The Qt backend of the host: the main window, the native and input channels, desktop
// notifications, keep-awake and drops, wired to the engine's messenger.
class HostQt : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<std::uint64_t()>;

    HostQt(ChannelMessenger *messenger, QDBusConnection bus, QClipboard *clipboard, Clock clock = {}, QObject *parent = nullptr);
    ~HostQt() override;

    // Registers the host's layers, in start-up order, and the two channels' handlers.
    void registerWith(PluginRegistrar &registrar);

    // Makes `window` the main window: placed, hidden until the app shows it, drops watched.
    void adoptWindow(QWindow *window);
    QWindow *window() const;

    // A second start: the window comes up and the app hears of it, then of the arguments.
    void activate(const QStringList &forwardedArguments);

    NativePortQt &nativePort() { return *m_nativePort; }
    KeepAwakeQt &keepAwake() { return *m_keepAwake; }
    DesktopNotifierQt &notifier() { return *m_notifier; }

    static const QStringList &layerNames();

private:
    void sendToApp(std::string_view channel, const std::vector<NativeChannelLogic::AppCall> &calls);

    QPointer<ChannelMessenger> m_messenger;
    std::unique_ptr<KeepAwakeQt> m_keepAwake;
    std::unique_ptr<DesktopNotifierQt> m_notifier;
    std::unique_ptr<NativePortQt> m_nativePort;
    std::unique_ptr<NativeChannelLogic> m_native;
    std::unique_ptr<InputPortQt> m_inputPort;
    DropForwarderQt *m_drops = nullptr;
};
