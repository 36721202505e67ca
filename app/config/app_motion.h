#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Durations and curves of the design system for QML. Every duration goes through the motion
// policy, so it reads 0 under reduced motion and bindings follow when that changes.
class AppMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read Theme.motion")
    Q_PROPERTY(bool reduced READ reduced NOTIFY changed)
    Q_PROPERTY(int hover READ hover NOTIFY changed)
    Q_PROPERTY(int press READ press NOTIFY changed)
    Q_PROPERTY(int release READ release NOTIFY changed)
    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(int themeChange READ themeChange NOTIFY changed)
    // Cubic Bézier control points in Easing.BezierSpline form ([x1, y1, x2, y2, 1, 1]).
    Q_PROPERTY(QVariantList enterCurve READ enterCurve CONSTANT)
    Q_PROPERTY(QVariantList exitCurve READ exitCurve CONSTANT)
    Q_PROPERTY(QVariantList standardCurve READ standardCurve CONSTANT)
    Q_PROPERTY(QVariantList pressCurve READ pressCurve CONSTANT)
    Q_PROPERTY(QVariantList releaseCurve READ releaseCurve CONSTANT)

public:
    // Fixed lengths, before the motion policy.
    static constexpr int kHoverMs = 150;
    static constexpr int kPressMs = 80;
    static constexpr int kReleaseMs = 250;
    // Pages take the toolkit's standard route length.
    static constexpr int kPageMs = 300;
    static constexpr int kThemeChangeMs = 200;

    explicit AppMotion(QObject *parent = nullptr);

    bool reduced() const;
    int hover() const { return duration(kHoverMs); }
    int press() const { return duration(kPressMs); }
    int release() const { return duration(kReleaseMs); }
    int page() const { return duration(kPageMs); }
    int themeChange() const { return duration(kThemeChangeMs); }
    static QVariantList enterCurve() { return bezier(0.22, 1.0, 0.36, 1.0); }
    static QVariantList exitCurve() { return bezier(0.215, 0.61, 0.355, 1.0); }
    static QVariantList standardCurve() { return bezier(0.2, 0.8, 0.2, 1.0); }
    static QVariantList pressCurve() { return bezier(0.16, 1.0, 0.3, 1.0); }
    static QVariantList releaseCurve() { return bezier(0.34, 1.45, 0.64, 1.0); }

    // The curves above as easing curves, for animations made in C++.
    static QEasingCurve easing(const QVariantList &bezier);
    static const QEasingCurve &enterEasing();
    static const QEasingCurve &standardEasing();
    static const QEasingCurve &pressEasing();
    static const QEasingCurve &releaseEasing();

    // Zero under reduced motion, else ms.
    Q_INVOKABLE int duration(int ms) const;

signals:
    void changed();

private:
    static QVariantList bezier(double x1, double y1, double x2, double y2) { return {x1, y1, x2, y2, 1.0, 1.0}; }
};
