#pragma once

#include "config/motion_policy.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// The item named `name` at or below `item` in the item tree.
inline QQuickItem *findQuickItem(QQuickItem *item, const QString &name)
{
    if (!item || item->objectName() == name)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findQuickItem(child, name))
            return found;
    }
    return nullptr;
}

// A shown, active window built by a QML engine that imports Korvel, under reduced motion so
// menus and toasts open and close without transitions.
class MenuWindowFixture : public ::testing::Test {
protected:
    static constexpr int kWaitMs = 5000;

    struct Outcome {
        bool done = false;
        std::optional<QVariant> value;
    };

    void SetUp() override
    {
        MotionPolicy::setOverride(true);
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../qml"));
        QQmlComponent component(engine.get());
        component.setData("import QtQuick\nWindow { width: 800; height: 600; visible: true; color: \"black\" }",
                          QUrl(QStringLiteral("qrc:/menu_test_window.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_TRUE(window);
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        engine.reset();
        MotionPolicy::setOverride(std::nullopt);
    }

    // Collects a presenter's answer; nothing is collected once `guard` is gone.
    std::shared_ptr<Outcome> collect(QCoro::Task<std::optional<QVariant>> task)
    {
        auto outcome = std::make_shared<Outcome>();
        QCoro::connect(std::move(task), &guard, [outcome](std::optional<QVariant> value) {
            outcome->done = true;
            outcome->value = std::move(value);
        });
        return outcome;
    }

    bool waitDone(const std::shared_ptr<Outcome> &outcome)
    {
        return QTest::qWaitFor([&] { return outcome->done; }, kWaitMs);
    }

    QObject *overlayView(const char *name) const
    {
        return window->contentItem()->findChild<QObject *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }

    // The menu view of that name once it is open and laid out (its rows are placed in the
    // window's next polish pass).
    QObject *openView(const char *name)
    {
        QObject *view = overlayView(name);
        if (!view)
            return nullptr;
        const bool ready = QTest::qWaitFor([&] {
            return view->property("opened").toBool() && view->property("height").toDouble() > 20;
        }, kWaitMs);
        return ready ? view : nullptr;
    }

    // An item of a popup's content, found through the item tree (rows built by repeaters and
    // loaders are not the popup's QObject children).
    static QQuickItem *itemIn(QObject *view, const QString &name)
    {
        return view ? findQuickItem(view->property("contentItem").value<QQuickItem *>(), name) : nullptr;
    }


    void clickItem(QQuickItem *item)
    {
        ASSERT_TRUE(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    QObject guard;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
};
