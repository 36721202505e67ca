#include "config/press_scale_area.h"

#include "config/app_haptics.h"
#include "config/app_motion.h"
#include "config/assistive_technology.h"
#include "config/motion_policy.h"
#include "config/screen_size.h"
#include "config/theme.h"

#include <QEasingCurve>
#include <QQuickWindow>
#include <QVariantAnimation>

namespace {
PressScaleArea *g_first = nullptr;
} // namespace

PressScaleArea::PressScaleArea(QQuickItem *parent) : QQuickItem(parent)
{
    static const bool relayed = [] {
        QObject::connect(&MotionPolicy::instance(), &MotionPolicy::reduceMotionChanged, &PressScaleArea::notifyAll);
        QObject::connect(&Theme::instance(), &Theme::themeChanged, &PressScaleArea::notifyAll);
        QObject::connect(&AssistiveTechnology::instance(), &AssistiveTechnology::activeChanged, &PressScaleArea::notifyAll);
        return true;
    }();
    Q_UNUSED(relayed)
    link();
    setTransformOrigin(Center);
    m_animated = animated();
    updatePointerAcceptance();
}

PressScaleArea::~PressScaleArea()
{
    unlink();
    for (const auto &c : std::as_const(m_enclosingWatch))
        disconnect(c);
}

void PressScaleArea::link()
{
    m_next = g_first;
    if (g_first)
        g_first->m_prev = this;
    g_first = this;
}

void PressScaleArea::unlink()
{
    if (m_prev)
        m_prev->m_next = m_next;
    else if (g_first == this)
        g_first = m_next;
    if (m_next)
        m_next->m_prev = m_prev;
    m_prev = m_next = nullptr;
}

void PressScaleArea::notifyAll()
{
    // An area may be made or destroyed while the others hear of it: walk a snapshot.
    QList<QPointer<PressScaleArea>> all;
    for (PressScaleArea *a = g_first; a; a = a->m_next)
        all << a;
    for (const QPointer<PressScaleArea> &a : std::as_const(all))
        if (a)
            a->environmentChanged();
}

void PressScaleArea::environmentChanged()
{
    updateAnimated();
    updatePointerAcceptance();
    watchEnclosing();
}

PressScaleController &PressScaleArea::controller()
{
    if (!m_controller) {
        m_controller = std::make_unique<PressScaleController>();
        m_controller->setEnabled(m_interactive);
        m_controller->setScaleDown(m_scaleDown);
        connect(m_controller.get(), &PressScaleController::pressedChanged, this, [this] {
            animateTo(pressed() ? scaleDown() : 1.0, pressed());
            emit pressedChanged();
            emit targetScaleChanged();
        });
        connect(m_controller.get(), &PressScaleController::snapToRest, this, [this] {
            if (m_animation)
                m_animation->stop();
            setScale(1);
        });
    }
    return *m_controller;
}

void PressScaleArea::componentComplete()
{
    QQuickItem::componentComplete();
    m_complete = true;
    watchEnclosing();
}

bool PressScaleArea::animated() const
{
    return m_interactive && m_scales && !MotionPolicy::reduceMotion();
}

void PressScaleArea::setInteractive(bool on)
{
    if (m_interactive == on)
        return;
    m_interactive = on;
    if (m_controller)
        m_controller->setEnabled(on);
    if (!on) {
        ungrabMouse();
        ungrabTouchPoints();
        m_touchId = -1;
    }
    updatePointerAcceptance();
    updateWindowClass();
    updateAnimated();
    emit interactiveChanged();
    stateChanged();
}

void PressScaleArea::setHasTap(bool on)
{
    if (m_hasTap == on)
        return;
    m_hasTap = on;
    updatePointerAcceptance();
    updateWindowClass();
    emit hasTapChanged();
    stateChanged();
}

void PressScaleArea::setScales(bool on)
{
    if (m_scales == on)
        return;
    m_scales = on;
    updateAnimated();
    updatePointerAcceptance();
    emit scalesChanged();
}

void PressScaleArea::setScaleDown(double s)
{
    if (qFuzzyCompare(scaleDown(), s))
        return;
    m_scaleDown = s;
    if (m_controller)
        m_controller->setScaleDown(s);
    emit scaleDownChanged();
    emit targetScaleChanged();
}

void PressScaleArea::setHoverTracking(bool on)
{
    if (m_hoverTracking == on)
        return;
    m_hoverTracking = on;
    setAcceptHoverEvents(on);
    if (!on)
        setHovered(false);
    emit hoverTrackingChanged();
}

void PressScaleArea::setHovered(bool on)
{
    if (m_hovered == on)
        return;
    m_hovered = on;
    emit hoveredChanged();
    stateChanged();
}

void PressScaleArea::updateAnimated()
{
    const bool now = animated();
    if (now == m_animated)
        return;
    m_animated = now;
    if (!now) {
        if (m_animation)
            m_animation->stop();
        setScale(1);
    }
    emit animatedChanged();
    emit targetScaleChanged();
}

// Without a tap the scale only listens; under reduced motion there is nothing to listen for.
void PressScaleArea::updatePointerAcceptance()
{
    const bool listens = m_interactive && (m_hasTap || animated());
    setAcceptedMouseButtons(listens ? Qt::LeftButton : Qt::NoButton);
    setAcceptTouchEvents(listens);
}

void PressScaleArea::updateWindowClass()
{
    const QQuickWindow *w = window();
    const bool mobile = w && ScreenSize::isMobile(w->width(), w->height());
    if (m_interactive && m_hasTap && !mobile)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    if (mobile != m_mobile) {
        m_mobile = mobile;
        emit mobileChanged();
        stateChanged();
    }
}

PressScaleArea *PressScaleArea::enclosingScale() const
{
    for (QQuickItem *p = parentItem(); p; p = p->parentItem()) {
        auto *area = qobject_cast<PressScaleArea *>(p);
        if (area && area->animated())
            return area;
    }
    return nullptr;
}

double PressScaleArea::enclosingScaleDown() const
{
    const PressScaleArea *outer = enclosingScale();
    return outer ? outer->scaleDown() : -1;
}

// Follows the enclosing scales (and every scale between, which may start shrinking) so that
// `enclosingScaleDown` notifies when they change; only for areas someone listens to.
void PressScaleArea::watchEnclosing()
{
    for (const auto &c : std::as_const(m_enclosingWatch))
        disconnect(c);
    m_enclosingWatch.clear();
    if (!m_complete || !isSignalConnected(QMetaMethod::fromSignal(&PressScaleArea::enclosingScaleDownChanged)))
        return;
    for (QQuickItem *p = parentItem(); p; p = p->parentItem()) {
        if (auto *area = qobject_cast<PressScaleArea *>(p)) {
            m_enclosingWatch << connect(area, &PressScaleArea::animatedChanged, this, &PressScaleArea::watchEnclosing);
            m_enclosingWatch << connect(area, &PressScaleArea::scaleDownChanged, this, &PressScaleArea::watchEnclosing);
            if (area->animated())
                break;
        }
    }
    const double next = enclosingScaleDown();
    if (!qFuzzyCompare(next + 2, m_enclosingScaleDown + 2)) {
        m_enclosingScaleDown = next;
        emit enclosingScaleDownChanged();
    }
}

void PressScaleArea::setSizedByContent(bool on)
{
    if (m_sizedByContent == on)
        return;
    m_sizedByContent = on;
    if (on)
        m_contentSizing.update(this);
    emit sizedByContentChanged();
}

void PressScaleArea::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if ((change == ItemChildAddedChange || change == ItemChildRemovedChange) && m_sizedByContent) {
        m_contentSizing.update(this);
    } else if (change == ItemActiveFocusHasChanged) {
        stateChanged();
    } else if (change == ItemParentHasChanged) {
        watchEnclosing();
    } else if (change == ItemSceneChange) {
        disconnect(m_windowWidth);
        disconnect(m_windowHeight);
        if (data.window) {
            m_windowWidth = connect(data.window, &QWindow::widthChanged, this, &PressScaleArea::updateWindowClass);
            m_windowHeight = connect(data.window, &QWindow::heightChanged, this, &PressScaleArea::updateWindowClass);
        }
        updateWindowClass();
        watchEnclosing();
    }
}

void PressScaleArea::down(const QPointF &scenePos, bool isMouse)
{
    controller().pointerDown(scenePos, isMouse, true);
    for (PressScaleArea *p = enclosingScale(); p; p = p->enclosingScale())
        p->controller().pointerDown(scenePos, isMouse, true);
}

void PressScaleArea::move(const QPointF &scenePos)
{
    controller().pointerMove(scenePos);
    for (PressScaleArea *p = enclosingScale(); p; p = p->enclosingScale())
        p->controller().pointerMove(scenePos);
}

void PressScaleArea::up()
{
    controller().pointerUp();
    for (PressScaleArea *p = enclosingScale(); p; p = p->enclosingScale())
        p->controller().pointerUp();
}

void PressScaleArea::release(bool inside)
{
    // A press that strayed beyond the slop is no tap, even when released back inside.
    const bool counts = inside && !controller().movedAway();
    up();
    if (counts && m_interactive && m_hasTap)
        tap();
}

void PressScaleArea::activate()
{
    if (m_interactive && m_hasTap)
        tap();
}

void PressScaleArea::tap()
{
    AppHaptics::lightImpact();
    emit tapped();
}

void PressScaleArea::mousePressEvent(QMouseEvent *event)
{
    if (!m_interactive || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    down(event->scenePosition(), true);
    event->accept();
}

void PressScaleArea::mouseMoveEvent(QMouseEvent *event)
{
    move(event->scenePosition());
}

void PressScaleArea::mouseReleaseEvent(QMouseEvent *event)
{
    release(event->button() == Qt::LeftButton && contains(event->position()));
}

void PressScaleArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click: keep the grab so its release arrives.
    event->setAccepted(m_interactive && event->button() == Qt::LeftButton);
    if (event->isAccepted() && !pressed())
        down(event->scenePosition(), true);
}

void PressScaleArea::mouseUngrabEvent()
{
    release(false);
}

void PressScaleArea::touchEvent(QTouchEvent *event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    for (const QEventPoint &point : event->points()) {
        if (point.state() == QEventPoint::Pressed && m_touchId < 0) {
            m_touchId = point.id();
            down(point.scenePosition(), false);
        } else if (point.id() == m_touchId) {
            if (point.state() == QEventPoint::Updated) {
                move(point.scenePosition());
            } else if (point.state() == QEventPoint::Released) {
                m_touchId = -1;
                release(contains(point.position()));
            }
        }
    }
    if (event->type() == QEvent::TouchCancel && m_touchId >= 0) {
        m_touchId = -1;
        release(false);
    }
    event->accept();
}

void PressScaleArea::touchUngrabEvent()
{
    if (m_touchId >= 0) {
        m_touchId = -1;
        release(false);
    }
}

void PressScaleArea::hoverEnterEvent(QHoverEvent *event)
{
    setHovered(true);
    event->ignore();
}

void PressScaleArea::hoverLeaveEvent(QHoverEvent *event)
{
    setHovered(false);
    event->ignore();
}

void PressScaleArea::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_interactive && m_hasTap && !event->isAutoRepeat()
        && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        activate();
        event->accept();
        return;
    }
    QQuickItem::keyPressEvent(event);
}

void PressScaleArea::animateTo(double target, bool pressing)
{
    if (!animated()) {
        if (m_animation)
            m_animation->stop();
        setScale(1);
        return;
    }
    const bool running = m_animation && m_animation->state() == QAbstractAnimation::Running;
    if (qAbs(scale() - target) < 0.0001 && !running)
        return;
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setScale(v.toDouble()); });
    }
    m_animation->stop();
    // A release during the press continues from wherever the press has got to.
    m_animation->setStartValue(scale());
    m_animation->setEndValue(target);
    m_animation->setDuration(MotionPolicy::duration(pressing ? AppMotion::kPressMs : AppMotion::kReleaseMs));
    m_animation->setEasingCurve(pressing ? AppMotion::pressEasing() : AppMotion::releaseEasing());
    m_animation->start();
}
