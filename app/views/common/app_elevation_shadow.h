#pragma once

#include "config/app_shadow.h"

#include <QImage>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The soft shadow a raised rounded box casts (a dialog card, a sheet, an icon tile). Place it
// behind the box with `anchors.fill: box; anchors.margins: -margin`: the shadow spreads
// `margin` beyond the box on every side. Each blur is computed once per process and size and
// drawn as nine slices, so a box that animates its size repaints cheaply.
class AppElevationShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // AppShadow values, e.g. Theme.colors.shadowLevel(2).
    Q_PROPERTY(QVariantList shadows READ shadows WRITE setShadows NOTIFY shadowsChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // Rounds only the top corners (a bottom sheet).
    Q_PROPERTY(bool topCornersOnly READ topCornersOnly WRITE setTopCornersOnly NOTIFY radiusChanged)
    Q_PROPERTY(double margin READ margin NOTIFY shadowsChanged)

public:
    explicit AppElevationShadow(QQuickItem *parent = nullptr);

    QVariantList shadows() const;
    void setShadows(const QVariantList &shadows);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool topCornersOnly() const { return m_topOnly; }
    void setTopCornersOnly(bool topOnly);
    // How far the widest shadow reaches past the box.
    double margin() const;

    void paint(QPainter *painter) override;

    // One shadow blurred once: a (2 corner + 1) square whose centre row and column stretch,
    // its rounded box `pad` inside its edges. Cached per process.
    struct Tile {
        QImage image;
        int corner = 0;
        int pad = 0;
    };
    static Tile tile(double radius, double blur, const QColor &color);
    // Paints `t` as the shadow of `box` (offset and spread already applied), in nine slices.
    static void drawTile(QPainter *painter, const Tile &t, const QRectF &box);

signals:
    void shadowsChanged();
    void radiusChanged();

private:
    QList<AppShadow> m_shadows;
    double m_radius = 0;
    bool m_topOnly = false;
};
