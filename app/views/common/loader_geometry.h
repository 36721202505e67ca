#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

// The drawing of the progress loaders and the typing dots, as plain functions of their inputs
// and the animation phase t (0..1 over one period).
namespace LoaderGeometry {

inline constexpr int kLoaderPeriodMs = 1350;
// The phase a loader shows while it does not animate (determinate or reduced motion).
inline constexpr double kStillPhase = 0.18;
inline constexpr int kDotsPeriodMs = 1200;
inline constexpr double kDotsWidth = 18;
inline constexpr double kDotsHeight = 10;

// size * 0.135, within 1.85..3.6.
double defaultStrokeWidth(double size);
// The spark: on for loaders of 22 and up unless told otherwise; never with a value or a centre.
bool sparkShown(std::optional<bool> showSpark, double size, bool hasValue, bool hasCenter);
// "42%" for 0.42; the value is clamped to 0..1 first.
QString valueText(double value);
// The tail of a crescent as a share of its half thickness: 0.42 up to 12 px, 0.24 from 36 px.
double taper(double side);

struct OrbitalFrame {
    double head = 0;          // angle of the main crescent's head, radians, clockwise from 3 o'clock
    double mainSweep = 0;     // radians
    double oppositeSweep = 0; // radians; the opposite crescent's head is head + pi
    double breath = 0;        // e: 0 at the start of a period, 1 at its middle
    double sparkTurn = 0;     // radians
};
OrbitalFrame orbitalFrame(double t);

// A crescent along a ring round `c` of radius r, filled: thick round head, thin round tail.
QPainterPath crescent(QPointF c, double r, double head, double thickness, double sweep, double taper);
// A four-pointed star with deeply concave sides; empty below a radius of 1.2.
QPainterPath spark(QPointF c, double radius, double turn);

// A ribbon of the indeterminate bar as shares of its width; empty when `to` <= `from`.
struct Span {
    double from = 0;
    double to = 0;
};
Span ribbon(double phase, double lag);

// How far dot i (0..2) of the typing dots is lifted at phase t, 0 at rest, at most 4.
double dotLift(int i, double t);

struct OrbitalStyle {
    QColor color;
    QColor track;
    double stroke = 0;
    std::optional<double> value; // clamped 0..1; none animates
    bool spark = false;
};
void paintOrbital(QPainter &p, QSizeF box, const OrbitalStyle &style, double t);

struct BarStyle {
    QColor color;
    QColor track;
    std::optional<double> value;
    bool still = false;  // reduced motion: a centred segment in place of the ribbons
    double radius = 999; // corner radius of the clip
};
void paintBar(QPainter &p, QSizeF box, const BarStyle &style, double t);

void paintTypingDots(QPainter &p, double height, const QColor &color, double t);

} // namespace LoaderGeometry
