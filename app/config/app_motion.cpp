#include "config/app_motion.h"

#include "config/motion_policy.h"

AppMotion::AppMotion(QObject *parent) : QObject(parent)
{
    connect(&MotionPolicy::instance(), &MotionPolicy::reduceMotionChanged, this, &AppMotion::changed);
}

bool AppMotion::reduced() const { return MotionPolicy::reduceMotion(); }

int AppMotion::duration(int ms) const { return MotionPolicy::duration(ms); }

QEasingCurve AppMotion::easing(const QVariantList &bezier)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(bezier[0].toDouble(), bezier[1].toDouble()),
                                QPointF(bezier[2].toDouble(), bezier[3].toDouble()), QPointF(1, 1));
    return curve;
}

const QEasingCurve &AppMotion::enterEasing()
{
    static const QEasingCurve curve = easing(enterCurve());
    return curve;
}

const QEasingCurve &AppMotion::standardEasing()
{
    static const QEasingCurve curve = easing(standardCurve());
    return curve;
}

const QEasingCurve &AppMotion::pressEasing()
{
    static const QEasingCurve curve = easing(pressCurve());
    return curve;
}

const QEasingCurve &AppMotion::releaseEasing()
{
    static const QEasingCurve curve = easing(releaseCurve());
    return curve;
}
