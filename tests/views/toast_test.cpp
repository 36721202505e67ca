#include "menu_window_fixture.h"
#include "utils/manual_app_timer.h"
#include "views/common/toast.h"
#include "views/common/toast_host.h"

#include <functional>

using Toast = MenuWindowFixture;

TEST_F(Toast, EachShortcutStaysForItsDurationOnTheWindow)
{
    struct Case {
        const char *name;
        std::function<void(QQuickWindow *)> show;
        int durationMs;
        ToastType type;
    };
    const Case cases[] = {
        {"info", [](QQuickWindow *w) { AppToast::info(w, QStringLiteral("Copied")); }, 3000, ToastType::info},
        {"success", [](QQuickWindow *w) { AppToast::success(w, QStringLiteral("Saved")); }, 3000, ToastType::success},
        {"warning", [](QQuickWindow *w) { AppToast::warning(w, QStringLiteral("Careful")); }, 3000, ToastType::warning},
        {"error", [](QQuickWindow *w) { AppToast::error(w, QStringLiteral("Failed")); }, 4000, ToastType::error},
        {"info with a duration", [](QQuickWindow *w) { AppToast::info(w, QStringLiteral("Long"), 6000); }, 6000,
         ToastType::info},
    };
    for (const Case &c : cases) {
        ManualAppTimer timer;
        c.show(window.get());
        QObject *view = overlayView("appToastHost");
        ASSERT_TRUE(view) << c.name;
        ToastHost *host = AppToast::hostFor(window.get());
        EXPECT_EQ(host->type(), c.type) << c.name;
        EXPECT_TRUE(view->property("visible").toBool()) << c.name;
        timer.advance(c.durationMs - 1);
        EXPECT_TRUE(view->property("visible").toBool()) << c.name;
        timer.advance(1);
        EXPECT_FALSE(host->isShown()) << c.name;
        EXPECT_FALSE(view->property("visible").toBool()) << c.name << ": gone at once under reduced motion";
    }
    EXPECT_EQ(window->contentItem()->findChildren<ToastHost *>().size(), 1) << "one host per window";
}

TEST_F(Toast, CentredAndAtMost440WideOnDesktopSpanningTheWidthOnMobile)
{
    ManualAppTimer timer;
    const QString longText(300, QLatin1Char('w'));
    window->resize(1280, 800);
    AppToast::info(window.get(), longText);
    QObject *view = overlayView("appToastHost");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->property("width").toDouble() == 440; }, kWaitMs));
    EXPECT_EQ(view->property("x").toDouble(), (1280 - 440) / 2.0);
    EXPECT_EQ(view->property("y").toDouble() + view->property("height").toDouble(), 800 - 12);

    AppToast::info(window.get(), QStringLiteral("Short"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->property("width").toDouble() < 200; }, kWaitMs))
        << "as wide as its content";
    EXPECT_EQ(view->property("x").toDouble(), (1280 - view->property("width").toDouble()) / 2);

    window->resize(400, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->property("width").toDouble() == 368; }, kWaitMs));
    EXPECT_EQ(view->property("x").toDouble(), 16);
}

TEST_F(Toast, MarkupInTheMessageShowsLiterally)
{
    ManualAppTimer timer;
    const QString text = QStringLiteral("<b>bold</b> <img src=\"file:///etc/passwd\">");
    AppToast::error(window.get(), text);
    QQuickItem *message = itemIn(overlayView("appToastHost"), QStringLiteral("toastMessage"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->property("text").toString(), text);
    EXPECT_EQ(message->property("textFormat").toInt(), 0) << "Text.PlainText";
}

TEST_F(Toast, NothingWithoutAWindowOrScene)
{
    ManualAppTimer timer;
    QQuickWindow bare;
    AppToast::error(static_cast<QQuickWindow *>(nullptr), QStringLiteral("x"));
    AppToast::error(&bare, QStringLiteral("x"));
    EXPECT_EQ(AppToast::hostFor(nullptr), nullptr);
    EXPECT_EQ(AppToast::hostFor(&bare), nullptr);
    EXPECT_EQ(timer.pendingCount(), 0);
}
