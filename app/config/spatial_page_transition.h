#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The page transition of every pushed page: on wide windows the page grows slightly into place
// while it fades in; on narrow ones it slides in from the right while the page beneath drifts
// left and shrinks a little. The root page and reduced motion get no transition.
class SpatialPageTransition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // A page's look at one moment: opacity, scale about its centre, horizontal shift as a
    // fraction of its own width.
    struct Frame {
        double opacity = 1;
        double scale = 1;
        double shift = 0;
    };

    static constexpr double kWideFrom = 650;

    explicit SpatialPageTransition(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static bool isWide(double width) { return width >= kWideFrom; }
    Q_INVOKABLE static bool animates(const QString &routeName, bool reduceMotion)
    {
        return routeName != QLatin1String("/") && !reduceMotion;
    }

    // cubic (0.22, 1.0, 0.36, 1.0) forward, the same flipped (t -> 1 - c(1 - t)) in reverse.
    static double primaryCurve(double t, bool forward);
    // Ease-out cubic over 0..0.72 of the animation forward, ease-in cubic over it in reverse.
    static double fadeCurve(double t, bool forward);
    // A cubic Bézier from (0,0) to (1,1) through the two control points, at x = t.
    static double cubicBezier(double x1, double y1, double x2, double y2, double t);

    // The page at primary value p (and secondary value s on narrow windows), each with its
    // animation's direction.
    static Frame wideFrame(double primary, bool primaryForward);
    static Frame narrowFrame(double primary, bool primaryForward, double secondary, bool secondaryForward);
};
