#include "views/common/status_dot_item.h"

#include "config/app_colors.h"
#include "config/motion_policy.h"
#include "config/theme.h"
#include "views/common/painted_sprite_cache.h"
#include "views/common/status_dot_rules.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <algorithm>

namespace {
constexpr int kStatusDotBlendMs = 150;

// A settled dot: every dot of a list in one status on one surface looks the same.
struct StatusDotSpriteKey {
    QString status;
    QRgba64 dot;
    QRgba64 ring;
    QRgba64 bar;
    double ringWidth;
    bool ringed;
    bool operator==(const StatusDotSpriteKey &o) const
    {
        return dot == o.dot && ring == o.ring && bar == o.bar && ringWidth == o.ringWidth && ringed == o.ringed && status == o.status;
    }
};

size_t qHash(const StatusDotSpriteKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.status, quint64(key.dot), quint64(key.ring), quint64(key.bar), key.ringWidth, key.ringed);
}

PaintedSpriteCache<StatusDotSpriteKey> &statusDotSprites()
{
    static PaintedSpriteCache<StatusDotSpriteKey> sprites;
    return sprites;
}
} // namespace

StatusDotItem::StatusDotItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this] {
        emit progressChanged();
        update();
    });
    connect(&Theme::instance(), &Theme::themeChanged, this, [this] { syncTargets(); });
}

void StatusDotItem::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    syncTargets();
    emit changed();
}

void StatusDotItem::setRinged(bool ringed)
{
    if (ringed == m_ringed)
        return;
    m_ringed = ringed;
    syncTargets();
    emit changed();
}

void StatusDotItem::setRingColor(const QColor &color)
{
    if (color == m_ringColor)
        return;
    m_ringColor = color;
    syncTargets();
    emit changed();
}

void StatusDotItem::setRingWidth(double width)
{
    if (qFuzzyCompare(width, m_ringWidth))
        return;
    m_ringWidth = width;
    update();
    emit changed();
}

QString StatusDotItem::normalizedStatus() const
{
    return StatusDotRules::normalize(m_status);
}

double StatusDotItem::progress() const
{
    if (!m_animationUsed || m_animation.state() != QAbstractAnimation::Running)
        return 1.0;
    return std::clamp(m_animation.currentValue().toDouble(), 0.0, 1.0);
}

QColor StatusDotItem::currentDotColor() const
{
    return m_blend.dotAt(m_ringed ? progress() : 1.0);
}

void StatusDotItem::settle()
{
    if (m_animation.state() == QAbstractAnimation::Stopped)
        return;
    m_animation.stop();
    emit progressChanged();
    update();
}

QColor StatusDotItem::currentRingColor() const
{
    return m_blend.ringAt(m_ringed ? progress() : 1.0);
}

void StatusDotItem::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    syncTargets();
}

void StatusDotItem::syncTargets()
{
    if (!isComponentComplete())
        return;
    const AppColors &colors = Theme::instance().palette();
    const QString status = normalizedStatus();
    const QColor dot = StatusDotRules::getColor(colors, status);
    if (!m_ringed) {
        // Plain: drawn at once, from = to.
        m_animation.stop();
        m_blend = StatusDotBlend();
        m_blend.sync(status, dot, m_ringColor.isValid() ? m_ringColor : colors.backgroundRaised, false, 1.0);
        update();
        return;
    }
    const QColor ring = m_ringColor.isValid() ? m_ringColor : colors.sidebarBg;
    const int duration = MotionPolicy::duration(kStatusDotBlendMs);
    if (m_blend.sync(status, dot, ring, duration > 0, progress())) {
        m_animationUsed = true;
        m_animation.stop();
        m_animation.setDuration(duration);
        m_animation.start();
    } else if (duration == 0) {
        m_animation.stop();
    }
    update();
}

void StatusDotItem::paint(QPainter *painter)
{
    if (std::min(width(), height()) <= 0)
        return;
    const double t = m_ringed ? progress() : 1.0;
    if (t < 1.0) {
        paintAt(painter, t);
        return;
    }
    // Settled: copied from the sprite of its look.
    const QColor ring = m_blend.ringAt(t);
    const QColor dot = m_blend.dotAt(t);
    const QColor bar = m_ringed ? ring : (m_ringColor.isValid() ? m_ringColor : AppColors::foregroundOn(dot));
    const StatusDotSpriteKey key{normalizedStatus(), dot.rgba64(), ring.rgba64(), bar.rgba64(), m_ringed ? m_ringWidth : 0, m_ringed};
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    painter->drawImage(QPointF(0, 0), statusDotSprites().sprite(key, size(), ratio, [&](QPainter &p, const QRectF &) { paintAt(&p, t); }));
}

void StatusDotItem::paintAt(QPainter *painter, double t) const
{
    const double w = width();
    const double h = height();
    const double d = std::min(w, h);
    const QPointF centre(w / 2, h / 2);
    const QColor ring = m_blend.ringAt(t);
    const QColor dot = m_blend.dotAt(t);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    double inner = d;
    if (m_ringed) {
        painter->setBrush(ring);
        painter->drawEllipse(centre, d / 2, d / 2);
        inner = std::max(d - 2 * m_ringWidth, 1.0);
    }
    painter->setBrush(dot);
    painter->drawEllipse(centre, inner / 2, inner / 2);
    // Plain form: glyphs in the cut-out colour; the dnd bar reads on the dot colour.
    const QColor barColor = m_ringed ? ring : (m_ringColor.isValid() ? m_ringColor : AppColors::foregroundOn(dot));
    for (const StatusDotBlend::Glyph &glyph : m_blend.glyphsAt(t))
        drawGlyph(painter, glyph.status, glyph.opacity, inner, d, ring, barColor);
}

void StatusDotItem::drawGlyph(QPainter *painter, const QString &status, double a, double inner, double outer,
                              const QColor &color, const QColor &barColor) const
{
    if (a <= 0.01 || status == QLatin1StringView("online") || status == QLatin1StringView("offline"))
        return;
    const auto faded = [a](QColor c) {
        if (a < 0.99)
            c.setAlphaF(c.alphaF() * float(a));
        return c;
    };
    const double k = 0.7 + 0.3 * a;
    const QPointF centre(width() / 2, height() / 2);
    const double d = outer;
    if (status == QLatin1StringView("invisible")) {
        const double hole = m_ringed ? std::max(0.52 * inner, 1.0) : std::max(d - 2 * std::max(0.22 * d, 1.5), 1.0);
        painter->setBrush(faded(color));
        painter->drawEllipse(centre, hole * k / 2, hole * k / 2);
    } else if (status == QLatin1StringView("dnd")) {
        const double bw = 0.55 * d * k;
        const double th = std::max(0.16 * d, 1.5);
        painter->setBrush(faded(m_ringed ? color : barColor));
        painter->drawRoundedRect(QRectF(centre.x() - bw / 2, centre.y() - th / 2, bw, th), th / 2, th / 2);
    } else if (status == QLatin1StringView("idle")) {
        const double r = 0.19 * d * k;
        painter->setBrush(faded(color));
        painter->drawEllipse(QPointF(centre.x() - inner / 2 + r, centre.y() - inner / 2 + r), r, r);
    }
}
