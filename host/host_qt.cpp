#include "host_qt.h"

#include "channel_contract.h"
#include "channel_value_qt.h"
#include "desktop_notifier_qt.h"
#include "drop_forwarder_qt.h"
#include "host_window_qt.h"
#include "input_port_qt.h"
#include "keep_awake_qt.h"
#include "native_port_qt.h"
#include "plugin_registrar.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QWindow>

using ChannelValueQt::qstr;

namespace {

HostQt::Clock steadyClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return std::uint64_t(timer->elapsed()); };
}

MethodResult toResult(const ChannelAnswer &answer)
{
    return answer.implemented ? MethodResult::success(ChannelValueQt::toVariant(answer.value)) : MethodResult::notImplemented();
}

} // namespace

HostQt::HostQt(ChannelMessenger *messenger, QDBusConnection bus, QClipboard *clipboard, Clock clock, QObject *parent)
    : QObject(parent)
    , m_messenger(messenger)
    , m_keepAwake(std::make_unique<KeepAwakeQt>(bus))
    , m_notifier(std::make_unique<DesktopNotifierQt>(bus))
    , m_nativePort(std::make_unique<NativePortQt>(*m_keepAwake, *m_notifier))
    , m_native(std::make_unique<NativeChannelLogic>(*m_nativePort))
    , m_inputPort(std::make_unique<InputPortQt>(clipboard))
{
    m_drops = new DropForwarderQt(
        [this](const ChannelValue &event) {
            if (m_messenger)
                m_messenger->send(qstr(HostContract::inputAppChannel),
                                  MethodCall{qstr(HostContract::Input::onDropEvent), ChannelValueQt::toVariant(event)}, {});
        },
        clock ? std::move(clock) : steadyClock(), this);
    connect(m_notifier.get(), &DesktopNotifierQt::clicked, this,
            [this] { sendToApp(HostContract::nativeAppChannel, m_native->notificationClicked()); });
}

HostQt::~HostQt()
{
    if (m_messenger) {
        m_messenger->setHandler(qstr(HostContract::nativeChannel), {});
        m_messenger->setHandler(qstr(HostContract::inputChannel), {});
    }
}

const QStringList &HostQt::layerNames()
{
    // The platform layers in the order the host registers them; the app's own services carry
    // them out on this platform, the registrations keep the start-up order visible.
    static const QStringList names{
        QStringLiteral("korvel.app_links"), QStringLiteral("korvel.audio_player"),
        QStringLiteral("korvel.network_connectivity"), QStringLiteral("korvel.secure_storage"),
        QStringLiteral("korvel.media_rtc"), QStringLiteral("korvel.media_room"),
        QStringLiteral("korvel.url_launcher"), QStringLiteral("korvel.share_sheet"),
        qstr(HostContract::inputChannel), qstr(HostContract::nativeChannel)};
    return names;
}

void HostQt::registerWith(PluginRegistrar &registrar)
{
    const QStringList &names = layerNames();
    for (qsizetype i = 0; i + 2 < names.size(); ++i)
        registrar.registerPlugin(names[i], {});

    QPointer<HostQt> self(this);
    registrar.registerPlugin(qstr(HostContract::inputChannel), [self](PluginRegistrar &r) {
        r.channel(qstr(HostContract::inputChannel)).setMethodCallHandler([self](const MethodCall &call, ChannelMessenger::Reply reply) {
            if (!self) {
                reply(MethodResult::notImplemented());
                return;
            }
            const std::string method = call.method.toStdString();
            reply(toResult(handleInputCall(*self->m_inputPort, method, ChannelValueQt::fromVariant(call.arguments))));
        });
    });
    registrar.registerPlugin(qstr(HostContract::nativeChannel), [self](PluginRegistrar &r) {
        r.channel(qstr(HostContract::nativeChannel)).setMethodCallHandler([self](const MethodCall &call, ChannelMessenger::Reply reply) {
            if (!self) {
                reply(MethodResult::notImplemented());
                return;
            }
            self->m_native->handle(call.method.toStdString(), ChannelValueQt::fromVariant(call.arguments),
                                   [reply](ChannelAnswer answer) { reply(toResult(answer)); });
        });
    });
}

void HostQt::adoptWindow(QWindow *window)
{
    if (!window || window == m_nativePort->window())
        return;
    if (QWindow *old = m_nativePort->window())
        old->removeEventFilter(m_drops);
    m_nativePort->setWindow(window);
    HostWindowQt::place(window);
    window->installEventFilter(m_drops);
}

QWindow *HostQt::window() const { return m_nativePort->window(); }

void HostQt::activate(const QStringList &forwardedArguments)
{
    // Arguments may carry invite codes: only their number is logged.
    qDebug() << "[HostQt] second start: window brought up," << forwardedArguments.size() << "argument(s) forwarded";
    auto calls = m_native->activated();
    if (!forwardedArguments.isEmpty()) {
        ChannelValue::List list;
        for (const QString &a : forwardedArguments)
            list.emplace_back(a.toStdString());
        calls.push_back({std::string(HostContract::Native::onForwardedLinks), std::move(list)});
    }
    sendToApp(HostContract::nativeAppChannel, calls);
}

void HostQt::sendToApp(std::string_view channel, const std::vector<NativeChannelLogic::AppCall> &calls)
{
    if (!m_messenger)
        return;
    for (const auto &call : calls)
        m_messenger->send(qstr(channel), MethodCall{QString::fromStdString(call.method), ChannelValueQt::toVariant(call.argument)}, {});
}
