#include "host_qt_fixture.h"
#include "host_window_qt.h"
#include "native_port_qt.h"

#include <QScreen>
#include <QSignalSpy>
#include <QTest>

class NativeChannelQt : public HostQtFixture {};

TEST_F(NativeChannelQt, WindowIsPlacedOnTheWorkAreaAndStaysHidden)
{
    makeHost();
    const QRect work = window->screen()->availableGeometry();
    EXPECT_EQ(window->geometry(), HostWindowQt::centredGeometry(work, {1280, 800}));
    EXPECT_FALSE(window->isVisible());

    struct PlaceCase {
        QRect work;
        QSize size;
        QPoint topLeft;
    };
    const PlaceCase cases[] = {
        {{0, 0, 1920, 1080}, {1280, 800}, {320, 140}},
        {{0, 40, 1920, 1040}, {1280, 800}, {320, 160}},   // a panel on top
        {{1920, 0, 1280, 1024}, {1280, 800}, {1920, 112}}, // second monitor
        {{0, 0, 1024, 768}, {1280, 800}, {0, 0}},          // larger than the work area
        {{0, 0, 1281, 801}, {1280, 800}, {0, 0}},          // halves truncate
    };
    for (const auto &c : cases)
        EXPECT_EQ(HostWindowQt::centredGeometry(c.work, c.size).topLeft(), c.topLeft) << c.work.width();
}

TEST_F(NativeChannelQt, WindowMethodsActOnTheAdoptedWindow)
{
    makeHost();
    const ChannelAnswer handle = native("getWindowHandle");
    ASSERT_TRUE(handle.value.get<std::int64_t>());
    EXPECT_EQ(*handle.value.get<std::int64_t>(), std::int64_t(window->winId()));
    EXPECT_EQ(native("getWindowHandle").value, handle.value); // stable for the window's life

    EXPECT_EQ(native("isWindowFocused").value, ChannelValue(false)); // hidden

    EXPECT_EQ(native("setTheme", ChannelValue::Map{{"isDark", false}}).value, ChannelValue(true));
    EXPECT_FALSE(host->nativePort().darkFrame());
    native("setTheme", ChannelValue::Map{{"isDark", 0}});
    EXPECT_TRUE(host->nativePort().darkFrame());
    native("setTheme", ChannelValue::Map{{"isDark", false}});
    native("setTheme");
    EXPECT_TRUE(host->nativePort().darkFrame());

    native("flashWindowAttention");
    EXPECT_TRUE(host->nativePort().attentionRequested());
    native("stopWindowAttention");
    EXPECT_FALSE(host->nativePort().attentionRequested());

    native("showNoActivate");
    EXPECT_TRUE(window->isVisible());
    window->hide();
    window->setWindowStates(Qt::WindowMinimized);
    native("bringToFront");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->windowStates() & Qt::WindowMinimized);
}

TEST_F(NativeChannelQt, WithoutAWindowOnlyTheAnswersRemain)
{
    makeHost();
    window.reset();
    EXPECT_EQ(native("getWindowHandle").value, ChannelValue(std::int64_t(0)));
    EXPECT_EQ(native("isWindowFocused").value, ChannelValue(false));
    EXPECT_EQ(native("bringToFront").value, ChannelValue(true));
    EXPECT_EQ(native("showNotification", ChannelValue::Map{{"title", "x"}}).value, ChannelValue(false));
}

TEST_F(NativeChannelQt, SecondStartBringsTheWindowUpAndForwardsItsLinks)
{
    makeHost();
    host->activate({QStringLiteral("korvel://invite/abc")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return appCalls.size() == 2; }));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(appCalls[0].method, QStringLiteral("onWindowRestoredFromNative"));
    EXPECT_EQ(appCalls[0].arguments, QVariant(true));
    EXPECT_EQ(appCalls[1].method, QStringLiteral("onForwardedLinks"));
    EXPECT_EQ(appCalls[1].arguments.toList(), QVariantList{QStringLiteral("korvel://invite/abc")});

    appCalls.clear();
    host->activate({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return appCalls.size() == 1; }));
}
