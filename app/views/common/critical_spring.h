#pragma once

// A critically damped spring of mass 1 carrying a value from `from` towards `to`, started with
// a velocity (units per second). Its displacement is (c1 + c2 t) e^(-w t), w = sqrt(stiffness).
class CriticalSpring {
public:
    // Within these of the target and of rest, the motion is over.
    static constexpr double kDistanceTolerance = 0.002;
    static constexpr double kVelocityTolerance = 0.02;

    // The springs of the swipe-back pane.
    static constexpr double kPushInStiffness = 500;
    static constexpr double kCancelStiffness = 560;
    static constexpr double kDismissStiffness = 520;

    CriticalSpring(double stiffness, double from, double to, double velocity);

    double target() const { return m_to; }
    // Value and velocity t seconds after the start.
    double x(double t) const;
    double dx(double t) const;
    bool isDone(double t) const;

private:
    double m_to;
    double m_w;
    double m_c1;
    double m_c2;
};
