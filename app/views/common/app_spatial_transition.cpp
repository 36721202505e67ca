#include "views/common/app_spatial_transition.h"

#include "config/motion_policy.h"
#include "views/common/app_hero_hub.h"
#include "views/common/hero_hub_geometry.h"
#include "views/common/spatial_transition_math.h"

#include <QDebug>
#include <algorithm>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace M = SpatialTransitionMath;

AppSpatialTransition::AppSpatialTransition(QObject *parent) : QObject(parent)
{
    connect(&MotionPolicy::instance(), &MotionPolicy::reduceMotionChanged, this, &AppSpatialTransition::motionChanged);
}

SwapTransition AppSpatialTransition::slideFade(int direction, double distance)
{
    SwapTransition t;
    t.kind = SwapTransition::SlideFade;
    t.direction = std::clamp(direction, int(Up), int(Left));
    t.distance = distance;
    return t;
}

SwapTransition AppSpatialTransition::scaleFade(double beginScale, int alignment)
{
    SwapTransition t;
    t.kind = SwapTransition::ScaleFade;
    t.beginScale = beginScale;
    t.alignment = alignment;
    return t;
}

SwapTransition AppSpatialTransition::sharedAxis(int axis, double distance)
{
    SwapTransition t;
    t.kind = SwapTransition::SharedAxis;
    t.axis = axis == Qt::Vertical ? Qt::Vertical : Qt::Horizontal;
    t.distance = distance;
    return t;
}

int AppSpatialTransition::pageOpen() const { return MotionPolicy::duration(M::kPageOpenMs); }
int AppSpatialTransition::pageClose() const { return MotionPolicy::duration(M::kPageCloseMs); }
int AppSpatialTransition::lightboxOpen() const { return MotionPolicy::duration(M::kLightboxOpenMs); }
int AppSpatialTransition::lightboxClose() const { return MotionPolicy::duration(M::kLightboxCloseMs); }

int AppSpatialTransition::leavingDuration(int durationMs) { return M::leavingDurationMs(durationMs); }

int AppSpatialTransition::remaining(int fullMs, double fraction) { return M::remainingMs(fullMs, fraction); }

bool AppSpatialTransition::sharedAxisForward(int oldIndex, int newIndex, bool lastForward)
{
    return M::sharedAxisForward(oldIndex, newIndex, lastForward);
}

QPointF AppSpatialTransition::alignedPosition(int alignment, QSizeF outer, QSizeF inner)
{
    return {(outer.width() - inner.width()) * alignmentFraction(alignment, Qt::Horizontal),
            (outer.height() - inner.height()) * alignmentFraction(alignment, Qt::Vertical)};
}

double AppSpatialTransition::routeOpacity(int kind, double t, bool forward)
{
    return kind == LightboxRoute ? M::lightboxOpacity(t, forward) : M::pageRouteFrame(t, forward).opacity;
}

double AppSpatialTransition::routeRise(int kind, double t, bool forward)
{
    return kind == LightboxRoute ? 0 : M::pageRouteFrame(t, forward).rise;
}

QString AppSpatialTransition::academyHubHeroTag(const QString &academyId, const QString &section)
{
    return HeroHubGeometry::academyHubHeroTag(academyId, section);
}

int AppSpatialTransition::showHeroHub(QQuickItem *context, QQmlComponent *builder, const QString &heroTag,
                                      const QVariant &icon, const QJSValue &callback)
{
    return AppHeroHub::showHeroHub(this, context, builder, heroTag, icon, callback);
}

QVariantList AppSpatialTransition::heroPairs(QQuickItem *page, QQuickItem *route)
{
    QVariantList out;
    for (const auto &[lower, upper] : AppHeroHub::heroPairs(page, route))
        out.append(QVariantMap{{QStringLiteral("lower"), QVariant::fromValue<QObject *>(lower)},
                               {QStringLiteral("upper"), QVariant::fromValue<QObject *>(upper)}});
    return out;
}

QObject *AppSpatialTransition::pageRoute(QQmlComponent *page, QQuickItem *context)
{
    return createRoute(PageRoute, page, context);
}

QObject *AppSpatialTransition::lightboxRoute(QQmlComponent *page, QQuickItem *context)
{
    return createRoute(LightboxRoute, page, context);
}

QObject *AppSpatialTransition::createRoute(RouteKind kind, QQmlComponent *page, QQuickItem *context)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!page || !engine || !context->window()) {
        qDebug() << "[AppSpatialTransition] A route needs a page and a shown context item";
        return nullptr;
    }
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Korvel/AppSpatialRoute.qml")));
    QObject *route = component.createWithInitialProperties(
        {{QStringLiteral("kind"), int(kind)},
         {QStringLiteral("page"), QVariant::fromValue(page)},
         {QStringLiteral("parent"), QVariant::fromValue(context->window()->contentItem())},
         {QStringLiteral("caller"), QVariant::fromValue<QObject *>(context)}},
        // In the engine's own context: the route outlives a caller that goes away meanwhile.
        engine->rootContext());
    if (!route) {
        qDebug() << "[AppSpatialTransition] Route failed:" << component.errorString();
        return nullptr;
    }
    // Owned by the window, gone once closed (after its result went out).
    QQmlEngine::setObjectOwnership(route, QQmlEngine::CppOwnership);
    route->setParent(context->window()->contentItem());
    connect(route, SIGNAL(closed()), route, SLOT(deleteLater()));
    return route;
}
