#pragma once

#include "config/press_scale_area.h"
#include "views/common/app_switch_item.h"

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

// The item behind AppSwitchTile: a settings row of an optional leading view, a title, an
// optional subtitle and an AppSwitch at the end. A tap anywhere on the row asks for the other
// state through `toggled`, as a tap on its switch does (that tap the switch handles alone).
// `enabled: false` makes it a still row with a disabled switch. The QML file declares the plain
// parts ("background", "title", "subtitle", "switch"); this item colours and places them.
class AppSwitchTileItem : public PressScaleArea {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputsChanged)
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle NOTIFY inputsChanged)
    Q_PROPERTY(QQuickItem *leading READ leading WRITE setLeading NOTIFY inputsChanged)
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY inputsChanged)
    Q_PROPERTY(QVariant activeColor READ activeColor WRITE setActiveColor NOTIFY inputsChanged)
    // The row's fill; undefined means the palette's card.
    Q_PROPERTY(QVariant backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY inputsChanged)
    Q_PROPERTY(double borderRadius READ borderRadius WRITE setBorderRadius NOTIFY inputsChanged)
    // The space between the row's edge and its content.
    Q_PROPERTY(double horizontalPadding READ horizontalPadding WRITE setHorizontalPadding NOTIFY inputsChanged)
    Q_PROPERTY(double verticalPadding READ verticalPadding WRITE setVerticalPadding NOTIFY inputsChanged)

    Q_PROPERTY(bool focusHighlighted READ focusHighlighted NOTIFY lookChanged)
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY lookChanged)
    Q_PROPERTY(AppSwitchItem *switchItem READ switchItem NOTIFY lookChanged)

public:
    explicit AppSwitchTileItem(QQuickItem *parent = nullptr);
    ~AppSwitchTileItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString &t);
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString &t);
    QQuickItem *leading() const { return m_leading; }
    void setLeading(QQuickItem *item);
    bool value() const { return m_value; }
    void setValue(bool v);
    QVariant activeColor() const { return m_activeColor; }
    void setActiveColor(const QVariant &c);
    QVariant backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QVariant &c);
    double borderRadius() const { return m_borderRadius; }
    void setBorderRadius(double r);
    double horizontalPadding() const { return m_hPadding; }
    void setHorizontalPadding(double p);
    double verticalPadding() const { return m_vPadding; }
    void setVerticalPadding(double p);

    bool focusHighlighted() const { return m_focusHighlighted; }
    QColor fillColor() const;
    AppSwitchItem *switchItem() const { return m_switch; }

signals:
    void inputsChanged();
    void lookChanged();
    void toggled(bool value);

protected:
    void componentComplete() override;
    void environmentChanged() override;
    void stateChanged() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void refresh();
    void layout();
    void updateAccessibility();
    void onTapped();

    QString m_title, m_subtitle;
    QPointer<QQuickItem> m_leading;
    bool m_value = false;
    QVariant m_activeColor, m_backgroundColor;
    double m_borderRadius = 12;
    double m_hPadding = 16;
    double m_vPadding = 12;

    bool m_complete = false;
    bool m_coloured = false;
    bool m_focusHighlighted = false;
    bool m_laying = false;
    bool m_refreshing = false;
    QPointer<QQuickItem> m_background, m_titleText, m_subtitleText;
    QPointer<AppSwitchItem> m_switch;
    QVariantAnimation *m_fillTween = nullptr;
    bool m_pressActionLinked = false;
};
