#include "views/common/icon_card_item.h"

#include <QAccessible>

#include "views/common/card_colors.h"
#include "views/common/card_shadow.h"

IconCardItem::IconCardItem(QQuickItem *parent) : KitCardItem(parent)
{
    setScaleDown(0.9);
    setImplicitSize(m_size, m_size);
}

QVariantList IconCardItem::shadows() const
{
    QVariantList list;
    for (const AppShadow &s : m_shadows)
        list << QVariant::fromValue(s);
    return list;
}

void IconCardItem::computeColours(const AppColors &palette)
{
    CardColors::IconCard in;
    in.background = CardColors::colorFrom(m_backgroundColor);
    in.hoverBackground = CardColors::colorFrom(m_hoverBackgroundColor);
    in.activeBackground = CardColors::colorFrom(m_activeBackgroundColor);
    in.icon = CardColors::colorFrom(m_iconColor);
    in.hoverIcon = CardColors::colorFrom(m_hoverIconColor);
    in.activeIcon = CardColors::colorFrom(m_activeIconColor);
    in.transparentWhenIdle = m_transparentWhenIdle;
    in.active = m_active;
    m_shownBackground = CardColors::iconCardBackground(palette, in, m_highlighted);
    m_shownIconColor = CardColors::iconCardIcon(palette, in, m_highlighted);
    m_shadows = CardColors::iconCardShadow(palette, m_showLightShadow, m_shownBackground);
}

KitCardItem::AccessibleText IconCardItem::accessibleText() const
{
    return {hasTap() ? QAccessible::Button : QAccessible::Graphic, m_tooltip, m_active};
}

void IconCardItem::applyExtra()
{
    setImplicitSize(m_size, m_size);
    // The shadow is made the first time a card casts one.
    if (!m_shadows.isEmpty() && !m_shadowItem)
        m_shadowItem = new CardShadow(this);
    if (m_shadowItem) {
        m_shadowItem->setRadius(m_borderRadius);
        m_shadowItem->setShadows(shadows());
        m_shadowItem->setVisible(!m_shadows.isEmpty());
    }
    if (m_child) {
        if (m_child->parentItem() != this)
            m_child->setParentItem(this);
        m_child->setVisible(true);
    }
}

void IconCardItem::layout()
{
    if (m_background) {
        m_background->setPosition(QPointF(0, 0));
        m_background->setSize(size());
    }
    if (m_child)
        m_child->setPosition(QPointF((width() - m_child->width()) / 2, (height() - m_child->height()) / 2));
    else
        placeIcon((width() - m_iconSize) / 2, (height() - m_iconSize) / 2);
}
