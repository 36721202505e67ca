#include "main/host_app_calls.h"

#include "channel_messenger.h"
#include "method_call.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <optional>
#include <gtest/gtest.h>

// A call the host sends reaches the method's registered handler; anything else answers
// "not implemented", and removing a handler stops delivery.
TEST(HostAppCalls, RoutesEachMethodToItsHandler)
{
    ChannelMessenger messenger;
    HostAppCalls::attach(messenger);
    QVariantList links;
    HostAppCalls::setHandler(HostAppCalls::nativeChannel, QStringLiteral("onForwardedLinks"),
                             [&](const QVariant &arguments) { links.append(arguments); });

    const auto send = [&](const QString &channel, const QString &method) {
        std::optional<MethodResult> answer;
        QEventLoop loop;
        messenger.send(channel, MethodCall{method, QStringList{QStringLiteral("korvel://invite/abc")}},
                       [&](MethodResult result) { answer = result; loop.quit(); });
        if (!answer)
            loop.exec();
        return answer->isSuccess();
    };

    EXPECT_TRUE(send(HostAppCalls::nativeChannel, QStringLiteral("onForwardedLinks")));
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links.first().toStringList(), QStringList{QStringLiteral("korvel://invite/abc")});

    EXPECT_FALSE(send(HostAppCalls::inputChannel, QStringLiteral("onForwardedLinks"))) << "methods belong to one channel";
    EXPECT_FALSE(send(HostAppCalls::nativeChannel, QStringLiteral("onDropEvent")));

    HostAppCalls::setHandler(HostAppCalls::nativeChannel, QStringLiteral("onForwardedLinks"), {});
    EXPECT_FALSE(send(HostAppCalls::nativeChannel, QStringLiteral("onForwardedLinks")));
    EXPECT_EQ(links.size(), 1);
}
