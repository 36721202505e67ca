#include "channel_messenger.h"
#include "method_channel.h"
#include "plugin_registrar.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Runs a coroutine to completion on the event loop.
template<typename T>
T runTask(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

MethodResult callAndWait(const MethodChannel &channel, const QString &method, const QVariant &args = {})
{
    return runTask(channel.call(method, args));
}
} // namespace

TEST(MethodChannel, UnregisteredChannelAnswersNotImplemented)
{
    ChannelMessenger messenger;
    MethodChannel channel(&messenger, QStringLiteral("com.korvel.windows/nobody"));
    const MethodResult result = callAndWait(channel, QStringLiteral("anything"));
    EXPECT_TRUE(result.isNotImplemented());
}

TEST(MethodChannel, HandlerResultsReachTheCaller)
{
    ChannelMessenger messenger;
    MethodChannel host(&messenger, QStringLiteral("com.korvel.windows/native"));
    host.setMethodCallHandler([](const MethodCall &call, ChannelMessenger::Reply reply) {
        if (call.method == QLatin1String("echo"))
            reply(MethodResult::success(call.arguments));
        else if (call.method == QLatin1String("fail"))
            reply(MethodResult::error(QStringLiteral("bad_args"), QStringLiteral("no"), QVariantMap{{"n", 3}}));
        else
            reply(MethodResult::notImplemented());
    });
    MethodChannel app(&messenger, QStringLiteral("com.korvel.windows/native"));

    const QVariantMap args{{QStringLiteral("x"), 1}, {QStringLiteral("list"), QVariantList{1, "a"}}};
    const MethodResult echoed = callAndWait(app, QStringLiteral("echo"), args);
    ASSERT_TRUE(echoed.isSuccess());
    EXPECT_EQ(echoed.value().toMap(), args);

    const MethodResult failed = callAndWait(app, QStringLiteral("fail"));
    ASSERT_TRUE(failed.isError());
    EXPECT_EQ(failed.errorCode(), QStringLiteral("bad_args"));
    EXPECT_EQ(failed.errorMessage(), QStringLiteral("no"));
    EXPECT_EQ(failed.errorDetails().toMap().value(QStringLiteral("n")).toInt(), 3);

    EXPECT_TRUE(callAndWait(app, QStringLiteral("unknown")).isNotImplemented());
}

TEST(MethodChannel, CallsAreAsynchronousAndAnsweredOnce)
{
    ChannelMessenger messenger;
    ChannelMessenger::Reply stored;
    messenger.setHandler(QStringLiteral("c"), [&stored](const MethodCall &, ChannelMessenger::Reply reply) {
        stored = reply; // answers later
    });
    int answers = 0;
    MethodResult last = MethodResult::notImplemented();
    MethodChannel(&messenger, QStringLiteral("c")).invokeMethod(QStringLiteral("m"), {}, [&](MethodResult r) {
        ++answers;
        last = r;
    });
    EXPECT_FALSE(stored) << "the handler must not run inside invokeMethod";
    QTRY_VERIFY_WITH_TIMEOUT(bool(stored), 1000);
    EXPECT_EQ(answers, 0);
    stored(MethodResult::success(7));
    stored(MethodResult::success(8));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(last.value().toInt(), 7);
}

TEST(MethodChannel, ThrowingHandlerBecomesAnErrorAndRemovedHandlerIsGone)
{
    ChannelMessenger messenger;
    MethodChannel channel(&messenger, QStringLiteral("c"));
    channel.setMethodCallHandler([](const MethodCall &, ChannelMessenger::Reply) { throw std::runtime_error("boom"); });
    const MethodResult thrown = callAndWait(channel, QStringLiteral("m"));
    ASSERT_TRUE(thrown.isError());
    EXPECT_EQ(thrown.errorMessage(), QStringLiteral("boom"));

    channel.setMethodCallHandler({});
    EXPECT_FALSE(messenger.hasHandler(QStringLiteral("c")));
    EXPECT_TRUE(callAndWait(channel, QStringLiteral("m")).isNotImplemented());
}

TEST(MethodChannel, MessengerDestroyedBeforeTheAnswer)
{
    auto messenger = std::make_unique<ChannelMessenger>();
    MethodChannel channel(messenger.get(), QStringLiteral("c"));
    bool answered = false;
    channel.invokeMethod(QStringLiteral("m"), {}, [&](MethodResult) { answered = true; });
    messenger.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(callAndWait(channel, QStringLiteral("m")).isNotImplemented());
}

TEST(PluginRegistrar, RegistersEachPluginOnce)
{
    ChannelMessenger messenger;
    PluginRegistrar registrar(&messenger, nullptr);
    int runs = 0;
    auto plugin = [&runs](PluginRegistrar &r) {
        ++runs;
        r.channel(QStringLiteral("p")).setMethodCallHandler(
            [](const MethodCall &, ChannelMessenger::Reply reply) { reply(MethodResult::success(true)); });
    };
    registrar.registerPlugin(QStringLiteral("p"), plugin);
    registrar.registerPlugin(QStringLiteral("p"), plugin);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(registrar.pluginNames(), QStringList{QStringLiteral("p")});
    EXPECT_TRUE(callAndWait(registrar.channel(QStringLiteral("p")), QStringLiteral("x")).value().toBool());
}
