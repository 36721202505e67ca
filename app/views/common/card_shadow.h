#pragma once

#include "views/common/app_elevation_shadow.h"

// An elevation shadow that places itself around its parent (the card): it covers the parent
// plus the shadows' reach on every side, below the parent's content. An empty list draws
// nothing.
class CardShadow : public AppElevationShadow {
    Q_OBJECT
    QML_ELEMENT
    // How far the shadows reach beyond the card on any side.
    Q_PROPERTY(double extent READ margin NOTIFY shadowsChanged)
public:
    explicit CardShadow(QQuickItem *parent = nullptr);

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void fitParent();

    QMetaObject::Connection m_parentWidth, m_parentHeight;
};
