#pragma once

#include <QPointF>

// The curves and staged values of the in-place swaps and routes. Each maps the raw value t of an
// animation (0..1, clamped) and the direction it runs in to what its child shows; offsets are
// fractions of the child's own size.
namespace SpatialTransitionMath {

// Where content moves to.
enum class Direction { Up, Right, Down, Left };

// cubic (0.22, 1.0, 0.36, 1.0): everything that arrives.
double entering(double t);
// ease-out cubic (0.215, 0.61, 0.355, 1.0): everything that leaves.
double leaving(double t);
double easeOutCubic(double t);

// Children fully faded or fully shown get exactly 0 or 1, so they need no translucent layer.
double snapOpacity(double value);
// Forward: hidden until 0.14, then in by `enterEnd`; reverse: hidden once t falls to
// `exitThreshold`.
double stagedOpacity(double t, bool forward, double exitThreshold, double enterEnd);
double fadeThroughScale(double t, bool forward);
QPointF stagedSlide(double t, bool forward, QPointF enterOffset, QPointF exitOffset);
double stagedScale(double t, bool forward, double beginScale);
// Where content moving in `direction` starts, at distance d.
QPointF directionOffset(Direction direction, double d);
// Along the axis (vertical when `vertical`); `moveForward` is the live answer of the direction test.
QPointF sharedAxisOffset(double t, bool forward, bool moveForward, bool vertical, double d);

// The opacities of the swap kinds: fade-through, slide and scale use (0.44, 0.88), the shared
// axis (0.42, 0.85).
inline constexpr double kSwapExit = 0.44;
inline constexpr double kSwapEnterEnd = 0.88;
inline constexpr double kAxisExit = 0.42;
inline constexpr double kAxisEnterEnd = 0.85;

struct RouteFrame {
    double opacity = 1;
    double rise = 0; // downward shift as a fraction of the page's height
};
RouteFrame pageRouteFrame(double t, bool forward);
double lightboxOpacity(double t, bool forward);

inline constexpr int kPageOpenMs = 250;
inline constexpr int kPageCloseMs = 150;
inline constexpr int kLightboxOpenMs = 400;
inline constexpr int kLightboxCloseMs = 250;

// A shared-axis switcher leaves in 0.85 of its duration, whole milliseconds, halves away from zero.
int leavingDurationMs(int durationMs);
// What is left of a run of `fullMs` that still has `fraction` of its way to go, in whole
// milliseconds (a child interrupted half way in leaves in half the leaving time).
int remainingMs(int fullMs, double fraction);
// The shared axis moves forward to a greater index, back to a smaller one; an unchanged index
// keeps the last direction.
bool sharedAxisForward(int oldIndex, int newIndex, bool lastForward);

} // namespace SpatialTransitionMath
