#include "views/common/typing_dots_painter.h"

#include "views/common/loader_geometry.h"

#include <QPainter>

TypingDotsPainter::TypingDotsPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(LoaderGeometry::kDotsWidth, LoaderGeometry::kDotsHeight);
}

void TypingDotsPainter::paint(QPainter *painter)
{
    LoaderGeometry::paintTypingDots(*painter, height(), m_color, m_still ? 0 : m_phase);
}

void TypingDotsPainter::setPhase(double phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit phaseChanged();
    if (!m_still)
        update();
}

void TypingDotsPainter::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void TypingDotsPainter::setStill(bool still)
{
    if (still == m_still)
        return;
    m_still = still;
    emit stillChanged();
    update();
}
