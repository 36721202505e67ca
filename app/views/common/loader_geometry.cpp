#include "views/common/loader_geometry.h"

#include "config/spatial_page_transition.h"

#include <QMutex>
#include <QPainter>
#include <QPaintDevice>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace LoaderGeometry {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr int kSamples = 27;

// The taper profile (i / 26)^0.72, built once for every crescent of every loader.
const std::array<double, kSamples> &taperProfile()
{
    static const std::array<double, kSamples> profile = [] {
        std::array<double, kSamples> s{};
        for (int i = 0; i < kSamples; ++i)
            s[size_t(i)] = std::pow(double(i) / (kSamples - 1), 0.72);
        return s;
    }();
    return profile;
}

QPointF polar(QPointF c, double radius, double angle) { return c + QPointF(std::cos(angle), std::sin(angle)) * radius; }

double degrees(double radians) { return radians * 180 / kPi; }

// An arc of the circle round `centre` from screen angle `from` clockwise by `sweep` (radians).
// Qt counts angles counter-clockwise, hence the signs.
void arcAlong(QPainterPath &path, QPointF centre, double radius, double from, double sweep)
{
    const QRectF rect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    path.arcTo(rect, -degrees(from), -degrees(sweep));
}

double easeInOutCubic(double t) { return SpatialPageTransition::cubicBezier(0.645, 0.045, 0.355, 1.0, t); }

QColor scaledAlpha(QColor c, double factor)
{
    c.setAlphaF(float(std::clamp(c.alphaF() * factor, 0.0, 1.0)));
    return c;
}

// The track of a loader never changes while it animates, but a large antialiased fill costs
// more than the rest of a frame together (the raster engine hands it to worker threads). Each
// track is drawn once into an image and copied from there.
struct TrackKey {
    enum Kind { Ring, Bar } kind;
    double size; // stroke of a ring, corner radius of a bar
    QRgb color;
    QSize pixels;
    qreal dpr;
    bool operator==(const TrackKey &o) const
    {
        return kind == o.kind && size == o.size && color == o.color && pixels == o.pixels && dpr == o.dpr;
    }
};

template <typename Draw> void drawCachedTrack(QPainter &p, QSizeF box, TrackKey key, Draw draw)
{
    static QMutex mutex; // painted items may paint on render threads
    static std::vector<std::pair<TrackKey, QImage>> cache;
    constexpr size_t kMaxTracks = 48;
    key.dpr = p.device() ? p.device()->devicePixelRatio() : 1;
    key.pixels = (box * key.dpr).toSize();
    if (key.pixels.isEmpty())
        return;
    QImage image;
    {
        QMutexLocker lock(&mutex);
        const auto hit = std::find_if(cache.begin(), cache.end(), [&](const auto &e) { return e.first == key; });
        if (hit != cache.end())
            image = hit->second;
    }
    if (image.isNull()) {
        image = QImage(key.pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(key.dpr);
        image.fill(Qt::transparent);
        QPainter q(&image);
        q.setRenderHint(QPainter::Antialiasing);
        q.setPen(Qt::NoPen);
        draw(q);
        q.end();
        QMutexLocker lock(&mutex);
        if (cache.size() >= kMaxTracks)
            cache.erase(cache.begin());
        cache.emplace_back(key, image);
    }
    p.drawImage(QPointF(0, 0), image);
}

QPainterPath roundedSpan(double from, double to, double height)
{
    QPainterPath path;
    const double r = std::min(height / 2, (to - from) / 2);
    path.addRoundedRect(QRectF(from, 0, to - from, height), r, r);
    return path;
}
} // namespace

double defaultStrokeWidth(double size) { return std::clamp(size * 0.135, 1.85, 3.6); }

bool sparkShown(std::optional<bool> showSpark, double size, bool hasValue, bool hasCenter)
{
    if (hasValue || hasCenter)
        return false;
    return showSpark.value_or(size >= 22);
}

QString valueText(double value)
{
    const double v = std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
    return QString::number(int(std::round(v * 100))) + QLatin1Char('%');
}

double taper(double side)
{
    return std::clamp(0.42 - std::clamp(side - 12, 0.0, 24.0) / 24 * 0.18, 0.24, 0.42);
}

OrbitalFrame orbitalFrame(double t)
{
    const double a = 2 * kPi * t;
    OrbitalFrame f;
    f.breath = 0.5 - 0.5 * std::cos(a);
    f.head = a - kPi / 2 + 0.36 * std::sin(a);
    f.mainSweep = (0.22 + 0.19 * f.breath) * 2 * kPi;
    f.oppositeSweep = (0.12 + 0.11 * (0.5 - 0.5 * std::cos(a + 0.65))) * 2 * kPi;
    f.sparkTurn = -t * kPi / 2;
    return f;
}

QPainterPath crescent(QPointF c, double r, double head, double thickness, double sweep, double taperShare)
{
    const auto &profile = taperProfile();
    const double half = thickness / 2;
    const double tailHalf = std::max(taperShare * half, 0.45);
    std::array<QPointF, kSamples> inner; // on the stack: sampling allocates nothing
    QPainterPath path;
    for (int i = 0; i < kSamples; ++i) {
        const double angle = head - sweep + sweep * i / (kSamples - 1);
        const double w = tailHalf + (half - tailHalf) * profile[size_t(i)];
        const QPointF outer = polar(c, r + w, angle);
        inner[size_t(i)] = polar(c, std::max(r - w, 0.5), angle);
        if (i == 0)
            path.moveTo(outer);
        else
            path.lineTo(outer);
    }
    arcAlong(path, polar(c, r, head), half, head, kPi);
    for (int i = kSamples - 2; i >= 0; --i)
        path.lineTo(inner[size_t(i)]);
    arcAlong(path, polar(c, r, head - sweep), tailHalf, head - sweep + kPi, kPi);
    path.closeSubpath();
    return path;
}

QPainterPath spark(QPointF c, double radius, double turn)
{
    QPainterPath path;
    if (radius < 1.2)
        return path;
    path.moveTo(polar(c, radius, turn));
    for (int k = 0; k < 4; ++k) {
        const double tip = turn + k * kPi / 2;
        path.quadTo(polar(c, 0.11 * radius, tip + kPi / 4), polar(c, radius, tip + kPi / 2));
    }
    path.closeSubpath();
    return path;
}

Span ribbon(double phase, double lag)
{
    const double head = easeInOutCubic(std::clamp(phase / (1 - lag), 0.0, 1.0));
    const double tail = easeInOutCubic(std::clamp((phase - lag) / (1 - lag), 0.0, 1.0));
    return {tail, head};
}

double dotLift(int i, double t)
{
    double m = std::fmod(t - 0.16 * i, 1.0);
    if (m < 0)
        m += 1;
    return m < 0.5 ? std::sin(2 * kPi * m) * 4 : 0;
}

void paintOrbital(QPainter &p, QSizeF box, const OrbitalStyle &style, double t)
{
    const double s = std::min(box.width(), box.height());
    if (s <= 0)
        return;
    const QPointF c(box.width() / 2, box.height() / 2);
    const double k = style.stroke;
    const double r = std::max((s - k) / 2, 1.0);
    p.setRenderHint(QPainter::Antialiasing);

    drawCachedTrack(p, box, {TrackKey::Ring, k, style.track.rgba(), {}, 1}, [&](QPainter &q) {
        q.setPen(QPen(style.track, k));
        q.setBrush(Qt::NoBrush);
        q.drawEllipse(c, r, r);
    });

    if (style.value) {
        const double sweep = std::clamp(*style.value, 0.0, 1.0) * 2 * kPi;
        if (sweep > 0.001) {
            QPainterPath arc;
            arc.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90);
            arcAlong(arc, c, r, -kPi / 2, sweep);
            p.setPen(QPen(style.color, k, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(arc);
        }
        return;
    }

    const OrbitalFrame f = orbitalFrame(t);
    const double q = taper(s);
    p.setPen(Qt::NoPen);
    p.setBrush(scaledAlpha(style.color, 0.36));
    p.drawPath(crescent(c, r, f.head + kPi, 0.92 * k, f.oppositeSweep, q));
    p.setBrush(style.color);
    p.drawPath(crescent(c, r, f.head, k, f.mainSweep, q));
    if (style.spark) {
        p.setBrush(scaledAlpha(style.color, 0.6 + 0.36 * f.breath));
        p.drawPath(spark(c, r * 0.4 * (0.85 + 0.21 * f.breath), f.sparkTurn));
    }
}

void paintBar(QPainter &p, QSizeF box, const BarStyle &style, double t)
{
    const double w = box.width();
    const double h = box.height();
    if (w <= 0 || h <= 0)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QPainterPath clip;
    const double corner = std::clamp(style.radius, 0.0, std::min(w, h) / 2);
    clip.addRoundedRect(QRectF(0, 0, w, h), corner, corner);
    drawCachedTrack(p, box, {TrackKey::Bar, corner, style.track.rgba(), {}, 1}, [&](QPainter &q) { q.fillPath(clip, style.track); });

    auto fillSpan = [&](double from, double to, const QColor &color) {
        p.fillPath(roundedSpan(from, to, h).intersected(clip), color);
    };
    if (style.value) {
        const double filled = std::clamp(*style.value * w, 0.0, w);
        if (filled > 0.5)
            fillSpan(0, filled, style.color);
        return;
    }
    if (style.still) {
        fillSpan(0.31 * w, 0.69 * w, scaledAlpha(style.color, 0.72));
        return;
    }
    auto drawRibbon = [&](double phase, double lag, const QColor &color) {
        const Span span = ribbon(phase, lag);
        if ((span.to - span.from) * w > 0.5)
            fillSpan(span.from * w, span.to * w, color);
    };
    drawRibbon(std::fmod(t + 0.5, 1.0), 0.13, scaledAlpha(style.color, 0.34));
    drawRibbon(t, 0.16, style.color);
}

void paintTypingDots(QPainter &p, double height, const QColor &color, double t)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(2 + 6 * i, height - 3 - dotLift(i, t)), 2.0, 2.0);
}

} // namespace LoaderGeometry
