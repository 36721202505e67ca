#pragma once

#include "korvel_app_export.h"

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// A vector mark drawn at the item's size in one colour (its own colours when `color` is
// transparent), sharp at any scale.
class KORVEL_APP_EXPORT TintedMark : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit TintedMark(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool ready() const { return m_ready; }

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void colorChanged();
    void readyChanged();

private:
    QUrl m_source;
    QColor m_color = Qt::transparent;
    bool m_ready = false;
};
