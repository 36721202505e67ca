#include "views/chat/keyboard_media_grid.h"

#include <algorithm>
#include <cmath>

MediaGridLayout MediaGridLayout::forWidth(double width, double horizontalPadding, double minCellWidth, double spacing,
                                          double ratio)
{
    MediaGridLayout layout;
    const double columns = std::floor((width - horizontalPadding + spacing) / (minCellWidth + spacing));
    layout.columns = std::isfinite(columns) ? int(std::clamp(columns, 1.0, 100.0)) : 1;
    layout.cellWidth = std::max(0.0, (width - horizontalPadding - (layout.columns - 1) * spacing) / layout.columns);
    layout.cellHeight = ratio > 0 ? layout.cellWidth / ratio : layout.cellWidth;
    layout.rowStride = layout.cellHeight + spacing;
    return layout;
}

KeyboardMediaGrid::KeyboardMediaGrid(QObject *parent) : QObject(parent)
{
    relayout();
}

int KeyboardMediaGrid::moveIndex(int current, int key, int columns, int count)
{
    if (count <= 0)
        return -1;
    if (current < 0)
        return 0;
    int step = 0;
    switch (key) {
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Down: step = columns; break;
    case Qt::Key_Up: step = -columns; break;
    default: return current;
    }
    return std::clamp(current + step, 0, count - 1);
}

double KeyboardMediaGrid::revealOffset(int index, int columns, double topPadding, double rowStride, double offset,
                                       double viewportHeight, double maxExtent)
{
    const double rowTop = topPadding + (index / std::max(columns, 1)) * rowStride;
    const double rowBottom = rowTop + rowStride;
    double target = offset;
    if (rowTop < offset)
        target = rowTop;
    else if (rowBottom > offset + viewportHeight)
        target = rowBottom - viewportHeight;
    return std::clamp(target, 0.0, std::max(maxExtent, 0.0));
}

double KeyboardMediaGrid::revealOffsetFor(int index, double offset, double viewportHeight, double maxExtent) const
{
    return revealOffset(index, m_layout.columns, m_topPadding, m_layout.rowStride, offset, viewportHeight, maxExtent);
}

void KeyboardMediaGrid::setWidth(double width)
{
    if (m_width == width)
        return;
    m_width = width;
    relayout();
}

void KeyboardMediaGrid::setHorizontalPadding(double padding)
{
    m_horizontalPadding = padding;
    relayout();
}

void KeyboardMediaGrid::setMinCellWidth(double width)
{
    m_minCellWidth = width;
    relayout();
}

void KeyboardMediaGrid::setSpacing(double spacing)
{
    m_spacing = spacing;
    relayout();
}

void KeyboardMediaGrid::setRatio(double ratio)
{
    m_ratio = ratio;
    relayout();
}

void KeyboardMediaGrid::relayout()
{
    const MediaGridLayout next = MediaGridLayout::forWidth(m_width, m_horizontalPadding, m_minCellWidth, m_spacing, m_ratio);
    if (next.columns == m_layout.columns && next.cellWidth == m_layout.cellWidth && next.cellHeight == m_layout.cellHeight
        && next.rowStride == m_layout.rowStride)
        return;
    m_layout = next;
    emit layoutChanged();
}

void KeyboardMediaGrid::setItemCount(int count)
{
    if (m_itemCount == count)
        return;
    m_itemCount = count;
    if (m_selectedIndex >= count)
        setSelectedIndex(-1);
    emit itemCountChanged();
}

void KeyboardMediaGrid::setSignature(const QString &signature)
{
    if (m_signature == signature)
        return;
    m_signature = signature;
    setSelectedIndex(-1);
    emit signatureChanged();
}

void KeyboardMediaGrid::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
    if (!active) {
        setSelectedIndex(-1);
        emit highlighted(-1);
    }
}

void KeyboardMediaGrid::setSelectedIndex(int index)
{
    if (m_selectedIndex == index)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

bool KeyboardMediaGrid::handleKey(int key, int modifiers, bool autoRepeat)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!autoRepeat && m_selectedIndex >= 0)
            emit activated(m_selectedIndex);
        return true;
    case Qt::Key_Up:
        if (m_selectedIndex >= 0 && m_selectedIndex < m_layout.columns) {
            setSelectedIndex(-1);
            emit highlighted(-1);
            emit exitTop();
            return true;
        }
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        break;
    default:
        return false;
    }
    const int next = moveIndex(m_selectedIndex, key, m_layout.columns, m_itemCount);
    if (next < 0)
        return true;
    setSelectedIndex(next);
    emit highlighted(next);
    emit revealRequested(next);
    return true;
}

bool KeyboardMediaGrid::focusFirst()
{
    if (m_itemCount <= 0)
        return false;
    setSelectedIndex(0);
    emit highlighted(0);
    return true;
}
