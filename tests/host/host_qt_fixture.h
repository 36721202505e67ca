#pragma once

#include "channel_contract.h"
#include "channel_messenger.h"
#include "channel_value_qt.h"
#include "host_qt.h"
#include "plugin_registrar.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

// A Qt host on its own messenger with a created (hidden) main window. Without a bus every
// D-Bus call fails at once, which is what a desktop without those services gives.
class HostQtFixture : public ::testing::Test {
protected:
    void makeHost(QDBusConnection bus = QDBusConnection(QStringLiteral("korvel-test-no-bus")))
    {
        messenger = std::make_unique<ChannelMessenger>();
        registrar = std::make_unique<PluginRegistrar>(messenger.get(), nullptr);
        host = std::make_unique<HostQt>(messenger.get(), bus, QGuiApplication::clipboard(), [this] { return nowMs; });
        host->registerWith(*registrar);
        window = std::make_unique<QWindow>();
        host->adoptWindow(window.get());
        messenger->setHandler(ChannelValueQt::qstr(HostContract::nativeAppChannel),
                              [this](const MethodCall &call, ChannelMessenger::Reply reply) {
                                  appCalls.append(call);
                                  reply(MethodResult::success());
                              });
        messenger->setHandler(ChannelValueQt::qstr(HostContract::inputAppChannel),
                              [this](const MethodCall &call, ChannelMessenger::Reply reply) {
                                  appCalls.append(call);
                                  reply(MethodResult::success());
                              });
    }

    ChannelAnswer call(std::string_view channel, std::string_view method, const ChannelValue &args = {})
    {
        MethodChannel ch(messenger.get(), ChannelValueQt::qstr(channel));
        const MethodResult r = QCoro::waitFor(ch.call(ChannelValueQt::qstr(method), ChannelValueQt::toVariant(args)));
        if (r.isNotImplemented())
            return ChannelAnswer::notImplemented();
        EXPECT_FALSE(r.isError()) << std::string(method);
        return ChannelAnswer::success(ChannelValueQt::fromVariant(r.value()));
    }
    ChannelAnswer native(std::string_view method, const ChannelValue &args = {}) { return call(HostContract::nativeChannel, method, args); }
    ChannelAnswer input(std::string_view method, const ChannelValue &args = {}) { return call(HostContract::inputChannel, method, args); }

    std::uint64_t nowMs = 1000;
    std::unique_ptr<ChannelMessenger> messenger;
    std::unique_ptr<PluginRegistrar> registrar;
    std::unique_ptr<HostQt> host;
    std::unique_ptr<QWindow> window;
    QList<MethodCall> appCalls;
};
