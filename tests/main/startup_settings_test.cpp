#include "environment_scope.h"
#include "log_capture.h"
#include "main/korvel_app.h"
#include "utils/app_settings.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {


// The items of the name in the visual tree, in paint order.
void collectItems(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
{
    if (item->objectName() == name)
        out.append(item);
    for (QQuickItem *child : item->childItems())
        collectItems(child, name, out);
}

QList<QQuickItem *> itemsNamed(QQuickWindow *window, const QString &name)
{
    QList<QQuickItem *> out;
    collectItems(window->contentItem(), name, out);
    return out;
}

} // namespace

// Refused addresses from the environment and the command line: each is logged once at start and
// becomes a short line for the home view; the defaults stay, and no line quotes more of a value
// than its scheme and host.
TEST(StartupSettings, RefusedAddressesAreReportedAndTheDefaultsStay)
{
    AppSettings::Scope restore;
    EnvironmentScope environment;
    environment.set("KORVEL_SERVER", "http://user:pa55@evil.example/x?token=t0k3n");
    environment.set("KORVEL_SIGNIN_URL", "ftp://accounts.example/");
    environment.set("KORVEL_SOCKET_URL", "ws://rt.example/ws?ticket=t0k3n");
    AppSettings::reset();

    const LogCapture log(false);
    const QStringList notices =
        applyLaunchSettings({QStringLiteral("--server"), QStringLiteral("http://localhost@evil2.example/?token=t0k3n")});
    EXPECT_EQ(notices, (QStringList{
                           "KORVEL_SERVER: http://evil.example refused as the backend address (http is allowed only for "
                           "loopback hosts, use https)",
                           "KORVEL_SOCKET_URL: ws://rt.example refused as the socket address (ws is allowed only for "
                           "loopback hosts, use wss)",
                           "KORVEL_SIGNIN_URL: ftp://accounts.example refused as the sign-in service address (the scheme "
                           "must be https, or http for loopback hosts)",
                           "--server: http://evil2.example refused as the backend address (http is allowed only for "
                           "loopback hosts, use https)",
                       }));
    for (const QString &notice : notices)
        EXPECT_EQ(log.ownLines().count(QStringLiteral("[Main] Setting refused, ") + notice), 1) << notice.toStdString();
    EXPECT_EQ(log.linesContaining({QStringLiteral("t0k3n"), QStringLiteral("pa55")}), QStringList());
    EXPECT_EQ(AppSettings::backendUrl(), QUrl(QStringLiteral("https://api.korvel.uz")));
    EXPECT_EQ(AppSettings::signInServiceUrl(), QUrl(QStringLiteral("https://accounts.demra.uz")));
    EXPECT_EQ(AppSettings::socketUrl(), QUrl(QStringLiteral("wss://api.korvel.uz/api/v1/ws")));
}

// The local run: a loopback devserver over plain http is taken as it is, with nothing to report.
TEST(StartupSettings, LoopbackServerOverHttpIsTaken)
{
    AppSettings::Scope restore;
    EnvironmentScope environment;
    environment.set("KORVEL_SERVER", "http://127.0.0.1:8123");
    AppSettings::reset();
    EXPECT_EQ(applyLaunchSettings({QStringLiteral("--server"), QStringLiteral("http://127.0.0.1:8123")}), QStringList());
    EXPECT_EQ(AppSettings::backendUrl(), QUrl(QStringLiteral("http://127.0.0.1:8123")));
    EXPECT_EQ(AppSettings::socketUrl(), QUrl(QStringLiteral("ws://127.0.0.1:8123/api/v1/ws")));
}

// The home view shows one line per refusal under the server address.
TEST(StartupSettings, HomeViewShowsEachRefusal)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlApplicationEngine engine;
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../qml"));
    const QStringList notices{QStringLiteral("KORVEL_SERVER: http://evil.example refused as the backend address (why)"),
                              QStringLiteral("--server: a value refused as the backend address (why)")};
    // The placeholder home in a window of the desktop size, as the root view shows it.
    engine.setInitialProperties({{QStringLiteral("serverAddress"), QStringLiteral("https://api.korvel.uz")},
                                 {QStringLiteral("settingNotices"), notices}});
    engine.loadData(QByteArrayLiteral("import QtQuick\nimport QtQuick.Window\nimport Korvel\n"
                                      "Window { id: w; property string serverAddress; property var settingNotices;"
                                      " width: 1280; height: 800; visible: true;"
                                      " HomeScreen { anchors.fill: parent; serverAddress: w.serverAddress;"
                                      " settingNotices: w.settingNotices } }"));
    ASSERT_EQ(engine.rootObjects().size(), 1);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->grabWindow(); // lays the view out

    const QList<QQuickItem *> address = itemsNamed(window, QStringLiteral("serverAddress"));
    ASSERT_EQ(address.size(), 1);
    EXPECT_EQ(address.first()->property("text").toString(), QStringLiteral("https://api.korvel.uz"));
    const qreal below = address.first()->mapToScene(QPointF(0, address.first()->height())).y();
    QStringList shown;
    for (QQuickItem *item : itemsNamed(window, QStringLiteral("settingNotice"))) {
        shown.append(item->property("text").toString());
        const QPointF at = item->mapToScene(QPointF(0, 0));
        EXPECT_GE(at.y(), below);
        EXPECT_TRUE(QRectF(QPointF(0, 0), window->size()).contains(QRectF(at, item->size()))) << item->property("text").toString().toStdString();
        EXPECT_TRUE(item->isVisible());
        EXPECT_GT(item->height(), 0);
    }
    EXPECT_EQ(shown, notices);
    window->close();
}
