#include "utils/app_navigator.h"

#include <QJSEngine>

AppNavigator &AppNavigator::instance()
{
    static AppNavigator *navigator = new AppNavigator();
    return *navigator;
}

AppNavigator *AppNavigator::create(QQmlEngine *, QJSEngine *)
{
    AppNavigator *navigator = &instance();
    QJSEngine::setObjectOwnership(navigator, QJSEngine::CppOwnership);
    return navigator;
}

void AppNavigator::setCurrentContext(QQuickItem *context)
{
    if (m_context == context)
        return;
    m_context = context;
    emit currentContextChanged();
}
