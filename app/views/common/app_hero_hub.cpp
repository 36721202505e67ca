#include "views/common/app_hero_hub.h"

#include "config/screen_size.h"
#include "views/common/app_dialog.h"

#include <QDebug>
#include <QQuickWindow>

namespace {
QQuickItem *findIn(QQuickItem *item, const QString &tag)
{
    if (!item->isVisible())
        return nullptr;
    if (item->property("heroTag").toString() == tag)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findIn(child, tag))
            return found;
    }
    return nullptr;
}
} // namespace

QQuickItem *AppHeroHub::findHeroTagged(QQuickItem *context, const QString &tag)
{
    if (!context || tag.isEmpty() || !context->window())
        return nullptr;
    return findIn(context->window()->contentItem(), tag);
}

int AppHeroHub::showHeroHub(QObject *presenter, QQuickItem *context, QQmlComponent *builder, const QString &heroTag,
                            const QVariant &icon, const QJSValue &callback)
{
    const QQuickWindow *window = context ? context->window() : nullptr;
    if (!builder || !window)
        qDebug() << "[AppHeroHub] A hub needs a builder and a shown context item";
    const bool sheet = window && ScreenSize::shouldUseBottomSheet(window->width(), window->height());
    const QVariantMap properties{
        {QStringLiteral("builder"), QVariant::fromValue<QObject *>(builder)},
        {QStringLiteral("heroTag"), heroTag},
        {QStringLiteral("icon"), icon},
        {QStringLiteral("sheet"), sheet},
        {QStringLiteral("launcher"), QVariant::fromValue<QObject *>(findHeroTagged(context, heroTag))},
    };
    return ModalPresenting::startWithCallback(presenter, builder && window ? context : nullptr,
                                              QUrl(QStringLiteral("qrc:/qt/qml/Korvel/AppHeroHubRoute.qml")),
                                              properties, callback);
}
