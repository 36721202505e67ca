#pragma once

#include "views/common/swap_transition.h"

#include <QJSValue>
#include <QObject>
#include <QPointF>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// How content enters and leaves: the page and lightbox routes, the four in-place swap
// transitions and the stacking layout of a swap. Durations read the motion policy.
class AppSpatialTransition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(SwapTransition fadeThrough READ fadeThrough CONSTANT)
    Q_PROPERTY(int pageOpen READ pageOpen NOTIFY motionChanged)
    Q_PROPERTY(int pageClose READ pageClose NOTIFY motionChanged)
    Q_PROPERTY(int lightboxOpen READ lightboxOpen NOTIFY motionChanged)
    Q_PROPERTY(int lightboxClose READ lightboxClose NOTIFY motionChanged)

public:
    enum Direction { Up, Right, Down, Left };
    Q_ENUM(Direction)
    // Sizing of a swap's stack: loose is as small as the largest child, expand fills the parent.
    enum Fit { Loose, Expand };
    Q_ENUM(Fit)
    enum RouteKind { PageRoute, LightboxRoute };
    Q_ENUM(RouteKind)

    explicit AppSpatialTransition(QObject *parent = nullptr);

    static SwapTransition fadeThrough() { return {}; }
    // Content moving in `direction` (Direction), starting `distance` of its size away.
    Q_INVOKABLE static SwapTransition slideFade(int direction, double distance);
    Q_INVOKABLE static SwapTransition scaleFade(double beginScale, int alignment = Qt::AlignCenter);
    // The direction test is the switcher's live `forward` flag.
    Q_INVOKABLE static SwapTransition sharedAxis(int axis, double distance);

    int pageOpen() const;
    int pageClose() const;
    int lightboxOpen() const;
    int lightboxClose() const;
    Q_INVOKABLE static int leavingDuration(int durationMs);
    Q_INVOKABLE static int remaining(int fullMs, double fraction);
    Q_INVOKABLE static bool sharedAxisForward(int oldIndex, int newIndex, bool lastForward);
    // Top-left of a box of size `inner` placed in `outer` by `alignment`.
    Q_INVOKABLE static QPointF alignedPosition(int alignment, QSizeF outer, QSizeF inner);
    // A route's page at raw value t: its opacity, and its downward shift (fraction of its height).
    Q_INVOKABLE static double routeOpacity(int kind, double t, bool forward);
    Q_INVOKABLE static double routeRise(int kind, double t, bool forward);

    // A one-shot route (AppSpatialRoute) over the window of `context`, showing what `page`
    // builds; the caller pushes it. Null when the context has no window or engine. A result
    // that arrives after `context` was destroyed is dropped.
    Q_INVOKABLE static QObject *pageRoute(QQmlComponent *page, QQuickItem *context);
    Q_INVOKABLE static QObject *lightboxRoute(QQmlComponent *page, QQuickItem *context);

    // The shared tag of an academy hub and its launcher (academy id as text, "events" or
    // "groups"), and the hub's opening from that launcher (see AppHeroHub).
    Q_INVOKABLE static QString academyHubHeroTag(const QString &academyId, const QString &section);
    Q_INVOKABLE int showHeroHub(QQuickItem *context, QQmlComponent *builder, const QString &heroTag,
                                const QVariant &icon, const QJSValue &callback = QJSValue());
    // A route's shared elements (avatars with a `heroTag`): [{lower, upper}] for each item of
    // `page` whose tag is also shown beneath `route` (see AppHeroHub::heroPairs).
    Q_INVOKABLE static QVariantList heroPairs(QQuickItem *page, QQuickItem *route);

signals:
    void motionChanged();

private:
    static QObject *createRoute(RouteKind kind, QQmlComponent *page, QQuickItem *context);
};
