#include "l10n/app_localizations.h"
#include "views/layout/window_chrome.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(WindowChromeTest, TooltipStaysInsideTheWindow)
{
    struct TooltipCaseChrome {
        const char *name;
        double anchorX, anchorBottom, width, height, layerWidth, layerHeight;
        QPointF expected;
    };
    const QList<TooltipCaseChrome> cases = {
        {"centred under the button", 500, 30, 60, 24, 1280, 800, {470, 34}},
        {"close button at the right edge", 1257, 30, 50, 24, 1280, 800, {1222, 34}},
        {"left edge", 10, 30, 60, 24, 1280, 800, {8, 34}},
        {"wider than the window", 100, 30, 300, 24, 200, 800, {8, 34}},
        {"window too low", 100, 30, 60, 24, 400, 50, {70, 18}},
        {"no room at all", 100, 30, 60, 24, 400, 20, {70, 0}},
    };
    for (const TooltipCaseChrome &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowChrome::tooltipPosition(c.anchorX, c.anchorBottom, c.width, c.height, c.layerWidth, c.layerHeight),
                  c.expected);
    }
}

// Only the button that showed the tooltip takes it down; a window event clears it.
TEST(WindowChromeTest, TooltipBelongsToOneButton)
{
    WindowChrome chrome;
    QObject minimize, maximize;
    chrome.showTooltip(&minimize, QStringLiteral("Minimize"), QRectF(100, 0, 42, 30));
    EXPECT_EQ(chrome.tooltipText(), QStringLiteral("Minimize"));
    EXPECT_EQ(chrome.tooltipAnchorX(), 121);
    EXPECT_EQ(chrome.tooltipAnchorBottom(), 30);
    chrome.hideTooltip(&maximize);
    EXPECT_EQ(chrome.tooltipText(), QStringLiteral("Minimize"));
    chrome.showTooltip(&maximize, QStringLiteral("Maximize"), QRectF(142, 0, 42, 30));
    chrome.hideTooltip(&minimize);
    EXPECT_EQ(chrome.tooltipText(), QStringLiteral("Maximize"));
    chrome.hideTooltip(&maximize);
    EXPECT_EQ(chrome.tooltipText(), QString());
    EXPECT_EQ(chrome.tooltipOwner(), nullptr);

    // Without a window every action is skipped.
    QSignalSpy state(&chrome, &WindowChrome::stateChanged);
    chrome.minimize();
    chrome.toggleMaximize();
    chrome.close();
    chrome.startDrag();
    EXPECT_FALSE(chrome.maximized());
    EXPECT_FALSE(chrome.fullScreen());
    EXPECT_EQ(state.count(), 0);
}

// Maximising and restoring through the chrome follow the window's own state; coming back from
// maximised or minimised asks for an update check, and any window change drops the tooltip.
TEST(WindowChromeTest, FollowsTheWindowState)
{
    QQuickWindow window;
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    WindowChrome chrome;
    int restores = 0;
    chrome.setOnRestored([&] { ++restores; });
    chrome.setWindow(&window);
    EXPECT_FALSE(chrome.maximized());

    QObject button;
    chrome.showTooltip(&button, QStringLiteral("Maximize"), QRectF(0, 0, 42, 30));
    chrome.toggleMaximize();
    QTRY_VERIFY(chrome.maximized());
    EXPECT_EQ(chrome.tooltipText(), QString());
    EXPECT_EQ(restores, 0);
    chrome.toggleMaximize();
    QTRY_VERIFY(!chrome.maximized());
    EXPECT_EQ(restores, 1);

    window.showFullScreen();
    QTRY_VERIFY(chrome.fullScreen());
    window.showNormal();
    QTRY_VERIFY(!chrome.fullScreen());
}

// The bar's window menu offers what the window's state allows, as the system's own menu does.
TEST(WindowChromeTest, WindowMenuFollowsTheWindowState)
{
    AppLocalizations::load(QStringLiteral("en"));
    const auto offered = [](const WindowChrome &chrome) {
        QStringList shown;
        for (const QVariant &entry : chrome.systemMenuEntries()) {
            const QVariantMap e = entry.toMap();
            if (e.value("kind") == "item")
                shown.append(e.value("label").toString() + (e.value("enabled").toBool() ? "" : " (off)"));
        }
        return shown;
    };
    WindowChrome chrome;
    EXPECT_EQ(offered(chrome), (QStringList{"Restore (off)", "Minimize (off)", "Maximize (off)", "Close (off)"}));
    chrome.runSystemMenuAction(QStringLiteral("maximize")); // no window: nothing

    QQuickWindow window;
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    chrome.setWindow(&window);
    EXPECT_EQ(offered(chrome), (QStringList{"Restore (off)", "Minimize", "Maximize", "Close"}));
    chrome.runSystemMenuAction(QStringLiteral("maximize"));
    QTRY_VERIFY(chrome.maximized());
    EXPECT_EQ(offered(chrome), (QStringList{"Restore", "Minimize", "Maximize (off)", "Close"}));
    chrome.runSystemMenuAction(QStringLiteral("restore"));
    QTRY_VERIFY(!chrome.maximized());
    window.showFullScreen();
    QTRY_VERIFY(chrome.fullScreen());
    EXPECT_EQ(offered(chrome), (QStringList{"Restore", "Minimize", "Maximize", "Close"}));
    chrome.runSystemMenuAction(QStringLiteral("restore"));
    QTRY_VERIFY(!chrome.fullScreen());
    chrome.runSystemMenuAction(QStringLiteral("close"));
    QTRY_VERIFY(!window.isVisible());
    AppLocalizations::load(QStringLiteral("uz"));
}

} // namespace
