#pragma once

#include "config/press_scale_area.h"
#include "views/common/switch_image.h"

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QVariantAnimation;

// The item behind AppSwitch: an on/off switch of 44 by 26 that shows `value` and never changes
// it; a tap (or the activate key while focused) asks for the other state through `toggled`.
// Disable it (enabled: false) where the caller takes no changes. The thumb slides with an
// overshoot and stretches while pressed; colours cross-fade. The item paints the track, the
// thumb and its shadow as one picture (SwitchImage), redrawn on each tick of one animation,
// made on the first animated change.
class AppSwitchItem : public PressScaleArea {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)
    // Track colour when on; undefined means the palette's primary.
    Q_PROPERTY(QVariant activeColor READ activeColor WRITE setActiveColor NOTIFY activeColorChanged)
    // False keeps the switch out of the Tab chain (a switch tile takes the focus for it).
    Q_PROPERTY(bool focusable READ focusable WRITE setFocusable NOTIFY focusableChanged)
    // False: the switch shows its value and ignores the pointer (it is part of a larger control).
    Q_PROPERTY(bool takesInput READ takesInput WRITE setTakesInput NOTIFY takesInputChanged)

    Q_PROPERTY(bool focusHighlighted READ focusHighlighted NOTIFY lookChanged)
    Q_PROPERTY(bool narrow READ narrow NOTIFY lookChanged)
    Q_PROPERTY(double shownToggle READ shownToggle NOTIFY lookChanged)
    Q_PROPERTY(double shownStretch READ shownStretch NOTIFY lookChanged)
    Q_PROPERTY(QColor trackColor READ trackColor NOTIFY lookChanged)
    Q_PROPERTY(QColor thumbColor READ thumbColor NOTIFY lookChanged)
    // The thumb's left edge and width within the 44 by 26 track.
    Q_PROPERTY(double thumbLeft READ thumbLeft NOTIFY lookChanged)
    Q_PROPERTY(double thumbWidth READ thumbWidth NOTIFY lookChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY lookChanged)

public:
    explicit AppSwitchItem(QQuickItem *parent = nullptr);
    ~AppSwitchItem() override;

    bool value() const { return m_value; }
    void setValue(bool value);
    QVariant activeColor() const { return m_activeColor; }
    void setActiveColor(const QVariant &color);
    bool focusable() const { return m_focusable; }
    void setFocusable(bool on);
    bool takesInput() const { return m_takesInput; }
    void setTakesInput(bool on);

    bool focusHighlighted() const { return m_focusHighlighted; }
    bool narrow() const { return m_narrow; }
    double shownToggle() const;
    double shownStretch() const;
    QColor trackColor() const;
    QColor thumbColor() const;
    double thumbLeft() const;
    double thumbWidth() const;
    bool animating() const;

signals:
    void valueChanged();
    void activeColorChanged();
    void focusableChanged();
    void takesInputChanged();
    void lookChanged();
    // The state the user asks for: the opposite of `value`.
    void toggled(bool value);

protected:
    void componentComplete() override;
    void environmentChanged() override;
    void stateChanged() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    struct Targets {
        std::optional<double> toggle;
        std::optional<double> stretch;
        std::optional<QColor> track;
        std::optional<QColor> thumb;
    };
    // Recomputes the input state and the colour targets, as a rebuild would.
    void refresh();
    void visualChange(const Targets &targets, int ms);
    double progress() const;
    void paint();
    void updateNarrow();
    void updateAccessibility();
    void onTapped();

    bool m_value = false;
    QVariant m_activeColor;
    bool m_focusable = true;
    bool m_takesInput = true;
    bool m_complete = false;
    bool m_settled = false;
    bool m_narrow = false;
    bool m_focusHighlighted = false;
    bool m_pressedLook = false;
    bool m_refreshing = false;
    SwitchImage::Look m_shownLook;
    double m_shownDpr = 0;
    QVariantAnimation *m_controller = nullptr;
    QMetaObject::Connection m_windowWidth;

    double m_toggleFrom = 0, m_toggleTo = 0;
    double m_stretchFrom = 0, m_stretchTo = 0;
    QColor m_trackFrom, m_trackTo, m_thumbFrom, m_thumbTo;
};
