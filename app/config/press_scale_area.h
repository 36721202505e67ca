#pragma once

#include "config/content_sizing.h"
#include "config/press_scale_controller.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QVariantAnimation;

// The pressable surface behind AppInteractiveScale: it takes the pointer (mouse with its
// primary button, touch), shrinks itself about its centre while pressed and springs back,
// and reports a tap released inside it that never strayed beyond the slop. A press also
// reaches every enclosing press scale, as if each listened to the pointer: the control that
// takes the tap keeps it, but the card around it shrinks too. The animation is made on the
// first press (the pointer rules' controller too), so long lists of pressable rows cost
// nothing until touched.
class PressScaleArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // False: no scaling, no tap, no cursor; the pointer passes through.
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY interactiveChanged)
    Q_PROPERTY(bool hasTap READ hasTap WRITE setHasTap NOTIFY hasTapChanged)
    // False keeps the tap but leaves the shrinking to an enclosing press scale.
    Q_PROPERTY(bool scales READ scales WRITE setScales NOTIFY scalesChanged)
    Q_PROPERTY(double scaleDown READ scaleDown WRITE setScaleDown NOTIFY scaleDownChanged)
    // Reports `hovered` even without a tap (a card with a tooltip).
    Q_PROPERTY(bool hoverTracking READ hoverTracking WRITE setHoverTracking NOTIFY hoverTrackingChanged)
    Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)
    // Shrinks when pressed: interactive, scaling and motion allowed.
    Q_PROPERTY(bool animated READ animated NOTIFY animatedChanged)
    Q_PROPERTY(double targetScale READ targetScale NOTIFY targetScaleChanged)
    Q_PROPERTY(double currentScale READ scale NOTIFY scaleChanged)
    // The scale-down of the nearest enclosing press scale that shrinks, or -1.
    Q_PROPERTY(double enclosingScaleDown READ enclosingScaleDown NOTIFY enclosingScaleDownChanged)
    // The window is of the mobile class: no click cursor (and, for cards, no highlight).
    Q_PROPERTY(bool mobile READ mobile NOTIFY mobileChanged)
    // The implicit size follows the first child's (off for controls that size themselves).
    Q_PROPERTY(bool sizedByContent READ sizedByContent WRITE setSizedByContent NOTIFY sizedByContentChanged)
    // Marks the type for QML code that walks the parents.
    Q_PROPERTY(bool isInteractiveScale READ isInteractiveScale CONSTANT)

public:
    explicit PressScaleArea(QQuickItem *parent = nullptr);
    ~PressScaleArea() override;

    bool interactive() const { return m_interactive; }
    void setInteractive(bool on);
    bool hasTap() const { return m_hasTap; }
    void setHasTap(bool on);
    bool scales() const { return m_scales; }
    void setScales(bool on);
    double scaleDown() const { return m_scaleDown; }
    void setScaleDown(double s);
    bool hoverTracking() const { return m_hoverTracking; }
    void setHoverTracking(bool on);
    bool hovered() const { return m_hovered; }
    bool pressed() const { return m_controller && m_controller->pressed(); }
    bool animated() const;
    double targetScale() const { return animated() && pressed() ? scaleDown() : 1.0; }
    double enclosingScaleDown() const;
    bool isInteractiveScale() const { return true; }
    bool mobile() const { return m_mobile; }
    bool sizedByContent() const { return m_sizedByContent; }
    void setSizedByContent(bool on);

    // The nearest enclosing press scale that shrinks.
    PressScaleArea *enclosingScale() const;
    // What a tap does (cue, then `tapped`), for keyboard and assistive technology.
    Q_INVOKABLE void activate();

signals:
    void interactiveChanged();
    void hasTapChanged();
    void scalesChanged();
    void scaleDownChanged();
    void hoverTrackingChanged();
    void hoveredChanged();
    void pressedChanged();
    void animatedChanged();
    void targetScaleChanged();
    void enclosingScaleDownChanged();
    void mobileChanged();
    void sizedByContentChanged();
    // After the light haptic cue.
    void tapped();

protected:
    // Reduced motion, the theme or assistive technology changed.
    virtual void environmentChanged();
    // Hover, focus, the window's class or the tap changed.
    virtual void stateChanged() {}

    void componentComplete() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    // Press, move and release, for this scale and every enclosing one.
    void down(const QPointF &scenePos, bool isMouse);
    void move(const QPointF &scenePos);
    void up();
    void release(bool inside);
    void tap();
    void animateTo(double target, bool pressing);
    void updateAnimated();
    void updatePointerAcceptance();
    void updateWindowClass();
    void watchEnclosing();
    void setHovered(bool on);
    PressScaleController &controller();

    // Every live area, so one connection to each of the environment's sources serves them all.
    static void notifyAll();
    void link();
    void unlink();
    PressScaleArea *m_prev = nullptr;
    PressScaleArea *m_next = nullptr;

    std::unique_ptr<PressScaleController> m_controller;
    QVariantAnimation *m_animation = nullptr;
    QMetaObject::Connection m_windowWidth, m_windowHeight;
    QList<QMetaObject::Connection> m_enclosingWatch;
    double m_scaleDown = 0.968;
    bool m_complete = false;
    bool m_interactive = true;
    bool m_hasTap = false;
    bool m_scales = true;
    bool m_hoverTracking = false;
    bool m_hovered = false;
    bool m_animated = false;
    bool m_mobile = false;
    bool m_sizedByContent = true;
    ContentSizing m_contentSizing;
    double m_enclosingScaleDown = -1;
    int m_touchId = -1;
};
