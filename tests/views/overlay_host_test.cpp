#include "views/common/overlay_host.h"

#include "log_capture.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// A plain item overlay: no `closed` signal, so it goes as soon as it has a result.
const char kItemOverlay[] = R"QML(
import QtQuick
Item {
    property string label: ""
    signal finished(var result)
    signal dismissed()
}
)QML";

// A popup overlay: taken down after its `closed`.
const char kPopupOverlay[] = R"QML(
import QtQuick
import QtQuick.Controls
Popup {
    property int opens: 0
    signal finished(var result)
    signal dismissed()
    function finishWith(value) { finished(value); close() }
    onAboutToShow: opens++
}
)QML";

class OverlayHostTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        write("ItemOverlay.qml", kItemOverlay);
        write("PopupOverlay.qml", kPopupOverlay);
        write("Broken.qml", "import QtQuick\nItem { nonsense: 1 }\n");
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static void write(const char *name, const char *text)
    {
        QFile file(s_dir->filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    static QUrl url(const char *name) { return QUrl::fromLocalFile(s_dir->filePath(QString::fromLatin1(name))); }

    void SetUp() override
    {
        window = std::make_unique<QQuickWindow>();
        window->resize(400, 300);
        host = OverlayHost::install(window.get(), &engine);
        QObject::connect(host, &OverlayHost::overlayOpened, host, [this](quint64 id, QObject *) { lastOpened = id; });
    }

    // Runs posted events (deleteLater included).
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    OverlayHost *host = nullptr;
    OverlayHost::Id lastOpened = 0;
    static QTemporaryDir *s_dir;
};

QTemporaryDir *OverlayHostTest::s_dir = nullptr;
} // namespace

TEST_F(OverlayHostTest, OneHostPerWindowFoundFromItemsAndWindows)
{
    EXPECT_EQ(OverlayHost::forWindow(window.get()), host);
    EXPECT_EQ(OverlayHost::install(window.get()), host);
    EXPECT_EQ(OverlayHost::forContext(window.get()), host);
    EXPECT_EQ(OverlayHost::forContext(host), host);

    QQuickItem shown(window->contentItem());
    QObject helper(&shown);
    EXPECT_EQ(OverlayHost::forContext(&shown), host);
    EXPECT_EQ(OverlayHost::forContext(&helper), host);
    QQuickItem loose;
    EXPECT_EQ(OverlayHost::forContext(&loose), nullptr);
    EXPECT_EQ(OverlayHost::forContext(nullptr), nullptr);
    // Without a focus window the first installed host answers.
    EXPECT_EQ(OverlayHost::current(), host);

    QQuickWindow other;
    OverlayHost *second = OverlayHost::forWindow(&other);
    EXPECT_NE(second, host);
    EXPECT_EQ(second->window(), &other);
}

TEST_F(OverlayHostTest, OpensWithPropertiesAndHandsBackTheResult)
{
    std::optional<OverlayHost::Result> got;
    const OverlayHost::Id id = host->start(url("ItemOverlay.qml"), {{"label", "hello"}}, nullptr,
                                           [&got](const OverlayHost::Result &r) { got = r; });
    ASSERT_NE(id, 0u);
    QPointer<QObject> object = host->object(id);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->property("label").toString(), "hello");
    EXPECT_EQ(qobject_cast<QQuickItem *>(object)->parentItem(), window->contentItem());
    EXPECT_EQ(host->idOf(object), id);
    EXPECT_EQ(host->openCount(), 1);

    QMetaObject::invokeMethod(object, "finished", Q_ARG(QVariant, QVariant(42)));
    ASSERT_TRUE(got.has_value());
    ASSERT_TRUE(got->has_value());
    EXPECT_EQ((*got)->toInt(), 42);
    EXPECT_EQ(host->openCount(), 0);
    settle();
    EXPECT_TRUE(object.isNull());

    // A second ending of the same overlay is ignored.
    EXPECT_FALSE(host->dismiss(id));
}

TEST_F(OverlayHostTest, DismissalAndOutsideCloseResolveEmpty)
{
    std::optional<OverlayHost::Result> dismissed;
    const OverlayHost::Id a = host->start(url("ItemOverlay.qml"), {}, nullptr,
                                          [&dismissed](const OverlayHost::Result &r) { dismissed = r; });
    QMetaObject::invokeMethod(host->object(a), "dismissed");
    ASSERT_TRUE(dismissed.has_value());
    EXPECT_FALSE(dismissed->has_value());

    // A popup closed by the host (sign-out, say) plays its exit and then goes.
    std::optional<OverlayHost::Result> closed;
    const OverlayHost::Id b = host->start(url("PopupOverlay.qml"), {}, nullptr,
                                          [&closed](const OverlayHost::Result &r) { closed = r; });
    QPointer<QObject> popup = host->object(b);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->property("opens").toInt(), 1);
    EXPECT_TRUE(popup->property("visible").toBool());
    host->dismissAll();
    ASSERT_TRUE(closed.has_value());
    EXPECT_FALSE(closed->has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] { settle(); return popup.isNull(); }, 2000));
    EXPECT_EQ(host->openCount(), 0);
}

TEST_F(OverlayHostTest, CoroutineGetsTheValueAPopupFinishesWith)
{
    QCoro::Task<OverlayHost::Result> task = host->open(url("PopupOverlay.qml"), {}, {});
    ASSERT_EQ(host->openCount(), 1);
    QObject *popup = host->object(lastOpened);
    ASSERT_TRUE(popup);
    QMetaObject::invokeMethod(popup, "finishWith", Q_ARG(QVariant, QVariant(QStringLiteral("chosen"))));
    const OverlayHost::Result result = QCoro::waitFor(std::move(task));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->toString(), "chosen");

    // A JavaScript object arrives as a plain map.
    std::optional<OverlayHost::Result> map;
    const OverlayHost::Id id = host->start(url("PopupOverlay.qml"), {}, nullptr,
                                           [&map](const OverlayHost::Result &r) { map = r; });
    QQmlExpression(engine.rootContext(), host->object(id), "finishWith({ choice: 2 })").evaluate();
    ASSERT_TRUE(map && map->has_value());
    EXPECT_EQ((*map)->toMap().value("choice").toInt(), 2);
}

TEST_F(OverlayHostTest, ResultForADestroyedCallerIsDropped)
{
    auto caller = std::make_unique<QObject>();
    bool called = false;
    const OverlayHost::Id id = host->start(url("ItemOverlay.qml"), {}, caller.get(),
                                           [&called](const OverlayHost::Result &) { called = true; });
    caller.reset();
    EXPECT_TRUE(host->finish(id, true));
    EXPECT_FALSE(called);

    auto awaiting = std::make_unique<QObject>();
    QCoro::Task<OverlayHost::Result> task = host->open(url("ItemOverlay.qml"), {}, awaiting.get());
    awaiting.reset();
    ASSERT_TRUE(host->finish(lastOpened, true));
    EXPECT_FALSE(QCoro::waitFor(std::move(task)).has_value());
}

TEST_F(OverlayHostTest, GoneWindowMeansDismissedAndNothingShown)
{
    // Open while the window lives, then lose it: the result is "dismissed".
    std::optional<OverlayHost::Result> got;
    host->start(url("PopupOverlay.qml"), {}, nullptr, [&got](const OverlayHost::Result &r) { got = r; });
    QPointer<QQuickItem> item(new QQuickItem(window->contentItem()));
    window.reset();
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->has_value());
    EXPECT_TRUE(item.isNull());

    // Asking through a context that is already gone opens nothing.
    QPointer<QObject> gone(item.data());
    const OverlayHost::Result late = QCoro::waitFor(OverlayHost::openIn(gone, url("ItemOverlay.qml"), {}));
    EXPECT_FALSE(late.has_value());
}

TEST_F(OverlayHostTest, ComponentThatFailsToLoadResolvesEmpty)
{
    LogCapture logs(false);
    bool called = false;
    std::optional<QVariant> got = QVariant(1);
    const OverlayHost::Id id = host->start(url("Broken.qml"), {}, nullptr, [&](const OverlayHost::Result &r) {
        called = true;
        got = r;
    });
    EXPECT_EQ(id, 0u);
    EXPECT_TRUE(called);
    EXPECT_FALSE(got.has_value());
    EXPECT_EQ(host->openCount(), 0);
    EXPECT_TRUE(logs.lines().join('\n').contains("[OverlayHost] Cannot load"));
}
