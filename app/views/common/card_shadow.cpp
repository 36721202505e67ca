#include "views/common/card_shadow.h"

CardShadow::CardShadow(QQuickItem *parent) : AppElevationShadow(parent)
{
    setZ(-1);
    connect(this, &AppElevationShadow::shadowsChanged, this, &CardShadow::fitParent);
}

void CardShadow::itemChange(ItemChange change, const ItemChangeData &data)
{
    AppElevationShadow::itemChange(change, data);
    if (change != ItemParentHasChanged)
        return;
    disconnect(m_parentWidth);
    disconnect(m_parentHeight);
    if (data.item) {
        m_parentWidth = connect(data.item, &QQuickItem::widthChanged, this, &CardShadow::fitParent);
        m_parentHeight = connect(data.item, &QQuickItem::heightChanged, this, &CardShadow::fitParent);
    }
    fitParent();
}

void CardShadow::fitParent()
{
    const QQuickItem *p = parentItem();
    const double m = margin();
    setPosition(QPointF(-m, -m));
    setSize(p ? QSizeF(p->width() + 2 * m, p->height() + 2 * m) : QSizeF());
}
