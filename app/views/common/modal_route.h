#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Finds and closes the dialog or sheet an item is shown in, like a navigator's pop: content
// closes its modal with a value, and close buttons ask it to go away (the route may refuse
// while it guards unsaved input).
class ModalRoute : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ModalRoute(QObject *parent = nullptr) : QObject(parent) {}

    // The route item around `item` (its own or an ancestor), or null outside any modal.
    Q_INVOKABLE static QQuickItem *of(QQuickItem *item);
    // Closes the modal with `result`; false outside a modal or when it is already closing.
    Q_INVOKABLE static bool close(QQuickItem *item, const QVariant &result);
    // Dismisses the modal unless its close guard refuses; false when it stays open.
    Q_INVOKABLE static bool maybeDismiss(QQuickItem *item);
    // Whether letting go of a sheet dragged down by `offset` closes it: past half its height,
    // or flung downwards faster than 700 px/s.
    Q_INVOKABLE static bool dragDismisses(double offset, double sheetHeight, double velocity);
    // Puts `first` right before `second` in their parent's keyboard (and paint) order, so Tab
    // follows the reading order of a layout that changes it.
    Q_INVOKABLE static void orderFocus(QQuickItem *first, QQuickItem *second);
    // The scale origin (Item.TransformOrigin) of a Qt alignment; the centre for none.
    Q_INVOKABLE static int transformOriginFor(int alignment);
};
