#pragma once

#include "views/common/selection_pill_look.h"

#include <QColor>
#include <QEasingCurve>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

// The item behind AppSelectionPill: the narrow bar at the left edge of a sidebar row or rail
// cell showing, by its presence, height and colour, whether the row is selected, hovered or
// has unread content. It slides in from the edge and out again; a change in the middle of a
// slide continues from where the pill is. Passive: no pointer input. The QML file declares the
// plain "pill" rectangle; this item places and colours it on each tick of one animation, made
// on the first animated change (a long sidebar costs no tickers until something moves).
class AppSelectionPillItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isSelected MEMBER m_flags_selected NOTIFY inputsChanged)
    Q_PROPERTY(bool isHovered MEMBER m_flags_hovered NOTIFY inputsChanged)
    Q_PROPERTY(bool hasUnread MEMBER m_flags_unread NOTIFY inputsChanged)
    Q_PROPERTY(bool isPressed MEMBER m_flags_pressed NOTIFY inputsChanged)
    // The selected pill's colour; undefined means the mode's palette colour.
    Q_PROPERTY(QVariant color MEMBER m_color NOTIFY inputsChanged)
    // Undefined (or negative) means the mode's own.
    Q_PROPERTY(QVariant selectedHeight MEMBER m_selectedHeight NOTIFY inputsChanged)
    Q_PROPERTY(double miniWidth MEMBER m_miniWidth NOTIFY inputsChanged)
    Q_PROPERTY(double miniHeight MEMBER m_miniHeight NOTIFY inputsChanged)
    Q_PROPERTY(AppSelectionPillMode::Mode mode MEMBER m_mode NOTIFY inputsChanged)

    Q_PROPERTY(double shownHeight READ shownHeight NOTIFY lookChanged)
    Q_PROPERTY(double shownOpacity READ shownOpacity NOTIFY lookChanged)
    Q_PROPERTY(double shownOffset READ shownOffset NOTIFY lookChanged)
    Q_PROPERTY(QColor shownColor READ shownColor NOTIFY lookChanged)
    Q_PROPERTY(bool drawn READ drawn NOTIFY lookChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY lookChanged)
    Q_PROPERTY(int duration READ duration NOTIFY lookChanged)

public:
    explicit AppSelectionPillItem(QQuickItem *parent = nullptr);
    ~AppSelectionPillItem() override;

    double shownHeight() const;
    double shownOpacity() const;
    double shownOffset() const;
    QColor shownColor() const;
    bool drawn() const;
    bool animating() const;
    int duration() const { return m_duration; }

signals:
    void inputsChanged();
    void lookChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void update();
    void paint();
    double progress() const;
    double eased() const;
    std::optional<double> selectedHeightValue() const;

    bool m_flags_selected = false;
    bool m_flags_hovered = false;
    bool m_flags_unread = false;
    bool m_flags_pressed = false;
    QVariant m_color;
    QVariant m_selectedHeight;
    double m_miniWidth = 3;
    double m_miniHeight = 10;
    AppSelectionPillMode::Mode m_mode = AppSelectionPillMode::Tile;

    bool m_complete = false;
    bool m_settled = false;
    QPointer<QQuickItem> m_pill;
    QVariantAnimation *m_controller = nullptr;
    QEasingCurve m_curve;
    int m_duration = 0;
    double m_offsetFrom = -1, m_offsetTo = -1;
    double m_opacityFrom = 0, m_opacityTo = 0;
    double m_heightFrom = 4, m_heightTo = 4;
    QColor m_colorFrom = Qt::transparent, m_colorTo = Qt::transparent;
};
