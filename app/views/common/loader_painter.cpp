#include "views/common/loader_painter.h"

#include "views/common/loader_geometry.h"

#include <QPainter>

namespace G = LoaderGeometry;

LoaderPainter::LoaderPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, &LoaderPainter::styleChanged);
    connect(this, &QQuickItem::heightChanged, this, &LoaderPainter::styleChanged);
}

template <typename T> void LoaderPainter::change(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit styleChanged();
    update();
}

void LoaderPainter::setMode(int mode) { change(m_mode, mode); }
void LoaderPainter::setColor(const QColor &color) { change(m_color, color); }
void LoaderPainter::setTrackColor(const QColor &color) { change(m_trackColor, color); }
void LoaderPainter::setIndeterminate(bool on) { change(m_indeterminate, on); }
void LoaderPainter::setValue(double value) { change(m_value, value); }
void LoaderPainter::setStrokeWidth(double width) { change(m_strokeWidth, width); }
void LoaderPainter::setShowSpark(int show) { change(m_showSpark, show); }
void LoaderPainter::setHasCenter(bool on) { change(m_hasCenter, on); }
void LoaderPainter::setStill(bool on) { change(m_still, on); }
void LoaderPainter::setCornerRadius(double radius) { change(m_cornerRadius, radius); }

void LoaderPainter::setPhase(double phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit phaseChanged();
    if (followsPhase())
        update();
}

double LoaderPainter::effectiveStrokeWidth() const
{
    return m_strokeWidth > 0 ? m_strokeWidth : G::defaultStrokeWidth(std::min(width(), height()));
}

bool LoaderPainter::sparkDrawn() const
{
    const std::optional<bool> show = m_showSpark < 0 ? std::nullopt : std::optional<bool>(m_showSpark > 0);
    return m_mode != Bar && G::sparkShown(show, std::min(width(), height()), !m_indeterminate, m_hasCenter);
}

QString LoaderPainter::valueText() const { return m_indeterminate ? QString() : G::valueText(m_value); }

QColor LoaderPainter::effectiveTrackColor() const
{
    if (m_trackColor.isValid())
        return m_trackColor;
    QColor track = m_color;
    track.setAlphaF(m_mode == Button ? 0.18f : 0.14f);
    return track;
}

void LoaderPainter::paint(QPainter *painter)
{
    const std::optional<double> value = m_indeterminate ? std::nullopt : std::optional<double>(m_value);
    if (m_mode == Bar) {
        G::paintBar(*painter, size(), {m_color, effectiveTrackColor(), value, m_still, m_cornerRadius < 0 ? 999 : m_cornerRadius}, m_phase);
        return;
    }
    G::paintOrbital(*painter, size(), {m_color, effectiveTrackColor(), effectiveStrokeWidth(), value, sparkDrawn()}, m_phase);
}
