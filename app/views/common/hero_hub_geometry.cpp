#include "views/common/hero_hub_geometry.h"

#include "config/spatial_page_transition.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {
double unit(double t)
{
    return std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
}

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

double bezier(double x1, double y1, double x2, double y2, double t)
{
    return SpatialPageTransition::cubicBezier(x1, y1, x2, y2, unit(t));
}

double enterCurve(double t)
{
    return bezier(0.22, 1.0, 0.36, 1.0, t);
}
} // namespace

double HeroHubGeometry::easeOutCubic(double t)
{
    return bezier(0.215, 0.61, 0.355, 1.0, t);
}

QString HeroHubGeometry::academyHubHeroTag(qint64 academyId, const QString &section)
{
    if (section != QLatin1String("events") && section != QLatin1String("groups"))
        return {};
    return QStringLiteral("academy_hub_%1_%2").arg(academyId).arg(section);
}

QString HeroHubGeometry::academyHubHeroTag(const QString &academyId, const QString &section)
{
    bool ok = false;
    const qint64 id = academyId.trimmed().toLongLong(&ok);
    return ok ? academyHubHeroTag(id, section) : QString();
}

QSizeF HeroHubGeometry::cardSize(QSizeF screen, double keyboard)
{
    const double w = std::min(std::max(screen.width() - 48, 0.0), 820.0);
    const double h = std::min({screen.height() * 0.88, 780.0, std::max(screen.height() - keyboard - 48, 0.0)});
    return {w, h};
}

QRectF HeroHubGeometry::cardRect(QSizeF screen, double keyboard)
{
    const QSizeF size = cardSize(screen, keyboard);
    const double above = std::max(screen.height() - keyboard, 0.0);
    return {(screen.width() - size.width()) / 2, (above - size.height()) / 2, size.width(), size.height()};
}

double HeroHubGeometry::barrierAmount(double t, bool opening)
{
    return opening ? easeOutCubic(std::min(unit(t) / 0.72, 1.0)) : easeOutCubic(unit(t));
}

double HeroHubGeometry::hubOpacity(double t, bool opening)
{
    t = unit(t);
    if (opening)
        return easeOutCubic(std::min(t / 0.65, 1.0));
    // Gone once 65 % of the closing has run.
    return t <= 0.35 ? 0.0 : easeOutCubic((t - 0.35) / 0.65);
}

double HeroHubGeometry::flightProgress(double t)
{
    return bezier(0.4, 0.0, 0.2, 1.0, t);
}

QPointF HeroHubGeometry::arcPoint(QPointF from, QPointF to, double progress)
{
    const double t = unit(progress);
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    // Nearly in line: a straight path.
    if (std::abs(dx) <= 2 || std::abs(dy) <= 2 || t == 0 || t == 1)
        return from + (to - from) * t;
    // A circle through both points, its centre on the horizontal through the end (mostly
    // vertical travel, arriving sideways) or on the vertical through the start (mostly
    // horizontal travel, leaving sideways).
    QPointF centre;
    double radius;
    if (std::abs(dx) < std::abs(dy)) {
        radius = (dx * dx + dy * dy) / (2 * std::abs(dx));
        centre = QPointF(to.x() - std::copysign(radius, dx), to.y());
    } else {
        radius = (dx * dx + dy * dy) / (2 * std::abs(dy));
        centre = QPointF(from.x(), from.y() + std::copysign(radius, dy));
    }
    const double a0 = std::atan2(from.y() - centre.y(), from.x() - centre.x());
    double a1 = std::atan2(to.y() - centre.y(), to.x() - centre.x());
    // The shorter way round.
    while (a1 - a0 > M_PI)
        a1 -= 2 * M_PI;
    while (a1 - a0 < -M_PI)
        a1 += 2 * M_PI;
    const double a = lerp(a0, a1, t);
    return {centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a)};
}

QRectF HeroHubGeometry::arcRect(QRectF from, QRectF to, double progress)
{
    const double t = unit(progress);
    const QPointF move = to.center() - from.center();
    // The diagonal that leads the motion travels on arcs; the rectangle spans its corners.
    const bool mainDiagonal = (move.x() >= 0) == (move.y() >= 0);
    QPointF a, b;
    if (mainDiagonal) {
        a = arcPoint(from.topLeft(), to.topLeft(), t);
        b = arcPoint(from.bottomRight(), to.bottomRight(), t);
    } else {
        a = arcPoint(from.topRight(), to.topRight(), t);
        b = arcPoint(from.bottomLeft(), to.bottomLeft(), t);
    }
    return QRectF(a, b).normalized();
}

HeroHubGeometry::Flight HeroHubGeometry::hubFlight(double v, bool opening, bool sheet, bool light)
{
    Flight f;
    v = unit(v);
    f.b = unit(opening ? enterCurve(v) : bezier(0.645, 0.045, 0.355, 1.0, v));
    const double b = f.b;
    f.fill = std::min(1.4 * b, 1.0);
    f.radius = lerp(kLauncherRadius, sheet ? 0.0 : kCardRadius, b);
    const double shadow = sheet ? (light ? 0.08 : 0.24) * std::sin(M_PI * b)
                                : (light ? lerp(0.05, 0.16, b) : lerp(0.0, 0.46, b));
    f.shadowOpacity = shadow > 0.005 ? shadow : 0.0;
    f.shadowBlur = lerp(4, 28, b);
    f.shadowOffset = lerp(1, 10, b);
    const double d = std::min(b / (opening ? 0.34 : 0.44), 1.0);
    f.iconScale = lerp(1.0, 1.18, d);
    f.iconRaise = opening ? 5 * d : 0.0;
    const double iconOpacity = 1 - easeOutCubic(d);
    f.iconOpacity = iconOpacity > 0.01 ? iconOpacity : 0.0;
    if (sheet && opening) {
        const double h = easeOutCubic(std::clamp((b - 0.36) / 0.56, 0.0, 1.0));
        f.headerOpacity = h > 0.01 ? h : 0.0;
    }
    return f;
}

QVariantMap HeroHubGeometry::hubFlightValues(double v, bool opening, bool sheet, bool light)
{
    const Flight f = hubFlight(v, opening, sheet, light);
    return {{QStringLiteral("b"), f.b},
            {QStringLiteral("fill"), f.fill},
            {QStringLiteral("radius"), f.radius},
            {QStringLiteral("shadowOpacity"), f.shadowOpacity},
            {QStringLiteral("shadowBlur"), f.shadowBlur},
            {QStringLiteral("shadowOffset"), f.shadowOffset},
            {QStringLiteral("iconScale"), f.iconScale},
            {QStringLiteral("iconRaise"), f.iconRaise},
            {QStringLiteral("iconOpacity"), f.iconOpacity},
            {QStringLiteral("headerOpacity"), f.headerOpacity}};
}

double HeroHubGeometry::revealOpacity(double a)
{
    return lerp(0.88, 1.0, easeOutCubic(a));
}

double HeroHubGeometry::revealSlide(double a)
{
    return 0.008 * (1 - enterCurve(a));
}

double HeroHubGeometry::shuttleProgress(double progress, bool reverse)
{
    const double p = unit(progress);
    return unit(reverse ? bezier(0.55, 0.055, 0.675, 0.19, p) : bezier(0.2, 0.8, 0.2, 1.0, p));
}

double HeroHubGeometry::shuttleRadius(double eased)
{
    const double r = 12 * (1 - unit(eased));
    return r > 0.01 ? r : 0.0;
}
