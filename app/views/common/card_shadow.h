#pragma once

#include "config/app_shadow.h"

#include <QImage>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Box shadows of a rounded card, drawn around it: it covers its parent (the card) plus the
// blur's reach on every side, below the parent's content. An empty list draws nothing.
class CardShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList shadows READ shadows WRITE setShadows NOTIFY shadowsChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(double extent READ extent NOTIFY shadowsChanged)
public:
    explicit CardShadow(QQuickItem *parent = nullptr);

    QVariantList shadows() const;
    void setShadows(const QVariantList &shadows);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    // How far the shadows reach beyond the card on any side.
    double extent() const;

    void paint(QPainter *painter) override;

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

    // A rounded rectangle's shadow in a box of the given size, the card at `cardRect`.
    static QImage render(const QSize &size, const QRectF &cardRect, double radius, const AppShadow &shadow);

signals:
    void shadowsChanged();
    void radiusChanged();

private:
    void fitParent();

    QList<AppShadow> m_shadows;
    QMetaObject::Connection m_parentWidth, m_parentHeight;
    double m_radius = 0;
};
