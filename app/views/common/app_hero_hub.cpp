#include "views/common/app_hero_hub.h"

#include "config/screen_size.h"
#include "views/common/app_dialog.h"

#include <QDebug>
#include <QQuickWindow>

namespace {
QQuickItem *findIn(QQuickItem *item, const QString &tag, const QQuickItem *skip = nullptr)
{
    if (!item->isVisible() || item == skip)
        return nullptr;
    if (item->property("heroTag").toString() == tag)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findIn(child, tag, skip))
            return found;
    }
    return nullptr;
}

void collectTagged(QQuickItem *item, QList<QQuickItem *> &out)
{
    if (!item->isVisible())
        return;
    if (!item->property("heroTag").toString().isEmpty())
        out.append(item);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collectTagged(child, out);
}
} // namespace

QQuickItem *AppHeroHub::findHeroTagged(QQuickItem *context, const QString &tag)
{
    if (!context || tag.isEmpty() || !context->window())
        return nullptr;
    return findIn(context->window()->contentItem(), tag);
}

QList<std::pair<QQuickItem *, QQuickItem *>> AppHeroHub::heroPairs(QQuickItem *page, QQuickItem *route)
{
    QList<std::pair<QQuickItem *, QQuickItem *>> pairs;
    if (!page || !page->window())
        return pairs;
    QList<QQuickItem *> tagged;
    collectTagged(page, tagged);
    for (QQuickItem *upper : tagged) {
        if (QQuickItem *lower = findIn(page->window()->contentItem(), upper->property("heroTag").toString(), route ? route : page))
            pairs.append(std::make_pair(lower, upper));
    }
    return pairs;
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
