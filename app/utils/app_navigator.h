#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The application's one navigation root, for code that opens a route or a dialog without a view
// of its own. The root view registers its content item; before that the context is none.
class KORVEL_APP_EXPORT AppNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQuickItem *currentContext READ currentContext WRITE setCurrentContext NOTIFY currentContextChanged)

public:
    static AppNavigator &instance();
    static AppNavigator *create(QQmlEngine *, QJSEngine *);

    QQuickItem *currentContext() const { return m_context; }
    void setCurrentContext(QQuickItem *context);

signals:
    void currentContextChanged();

private:
    AppNavigator() = default;
    QPointer<QQuickItem> m_context;
};
