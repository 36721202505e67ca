#include "views/common/app_switch_item.h"

#include "config/app_haptics.h"
#include "config/app_motion.h"
#include "config/assistive_technology.h"
#include "config/color_math.h"
#include "config/motion_policy.h"
#include "config/theme.h"
#include "views/common/card_colors.h"
#include "views/common/switch_look.h"

#include <QAccessible>
#include <QEasingCurve>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QVariantAnimation>
#include <algorithm>

namespace {
constexpr double kNarrowWindow = 650;
} // namespace

AppSwitchItem::AppSwitchItem(QQuickItem *parent) : PressScaleArea(parent)
{
    setSizedByContent(false);
    setFlag(ItemHasContents);
    setScaleDown(0.93);
    setImplicitSize(SwitchLook::kWidth, SwitchLook::kHeight);
    connect(this, &PressScaleArea::tapped, this, &AppSwitchItem::onTapped);
    connect(this, &PressScaleArea::pressedChanged, this, [this] {
        const bool look = pressed() && isEnabled() && m_takesInput;
        if (look == m_pressedLook)
            return;
        m_pressedLook = look;
        if (m_settled)
            visualChange({std::nullopt, look ? SwitchLook::kPressStretch : 0.0, std::nullopt, std::nullopt},
                         SwitchLook::kPressMs);
    });
}

AppSwitchItem::~AppSwitchItem()
{
    // The base item still signals while it is torn down, when this part is already gone.
    disconnect(this, nullptr, this, nullptr);
    disconnect(m_windowWidth);
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
}

void AppSwitchItem::componentComplete()
{
    PressScaleArea::componentComplete();
    m_complete = true;
    updateNarrow();
    refresh();
}

void AppSwitchItem::setValue(bool value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
    if (m_settled)
        visualChange({value ? 1.0 : 0.0, m_pressedLook ? SwitchLook::kPressStretch : 0.0, std::nullopt, std::nullopt},
                     SwitchLook::kToggleMs);
    refresh();
}

void AppSwitchItem::setActiveColor(const QVariant &color)
{
    if (m_activeColor == color)
        return;
    m_activeColor = color;
    emit activeColorChanged();
    refresh();
}

void AppSwitchItem::setFocusable(bool on)
{
    if (m_focusable == on)
        return;
    m_focusable = on;
    emit focusableChanged();
    refresh();
}

void AppSwitchItem::setTakesInput(bool on)
{
    if (m_takesInput == on)
        return;
    m_takesInput = on;
    emit takesInputChanged();
    refresh();
}

void AppSwitchItem::environmentChanged()
{
    PressScaleArea::environmentChanged();
    refresh();
}

void AppSwitchItem::stateChanged()
{
    // refresh() itself changes the input state first and reads it afterwards.
    if (!m_refreshing)
        refresh();
}

void AppSwitchItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    PressScaleArea::geometryChange(newGeometry, oldGeometry);
    if (m_complete && newGeometry.size() != oldGeometry.size())
        paint();
}

void AppSwitchItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    PressScaleArea::itemChange(change, data);
    if (change == ItemSceneChange) {
        disconnect(m_windowWidth);
        if (data.window)
            m_windowWidth = connect(data.window, &QWindow::widthChanged, this, &AppSwitchItem::updateNarrow);
        updateNarrow();
    } else if (change == ItemEnabledHasChanged) {
        refresh();
    }
}

void AppSwitchItem::updateNarrow()
{
    const QQuickWindow *w = window();
    const bool narrow = w && w->width() < kNarrowWindow;
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    // A touch target on narrow windows: the painted switch sits centred in a 44-high box.
    setImplicitSize(SwitchLook::kWidth, narrow ? 44 : SwitchLook::kHeight);
    refresh();
}

void AppSwitchItem::refresh()
{
    if (!m_complete)
        return;
    const bool enabled = isEnabled();
    const bool input = enabled && m_takesInput;
    m_refreshing = true;
    setInteractive(input);
    setHasTap(input);
    setHoverTracking(input && !m_narrow);
    m_refreshing = false;
    const bool focusable = input && !m_narrow && m_focusable;
    // Qt keeps a focused item in the tab chain; it simply stops counting as focusable.
    if (activeFocusOnTab() != focusable && (focusable || !hasActiveFocus()))
        setActiveFocusOnTab(focusable);
    m_focusHighlighted = focusable && hasActiveFocus();
    if (!input && m_pressedLook) {
        m_pressedLook = false;
        if (m_settled)
            visualChange({std::nullopt, 0.0, std::nullopt, std::nullopt}, SwitchLook::kPressMs);
    }

    const bool highlighted = input && !m_narrow && (hovered() || m_focusHighlighted);
    const SwitchLook::Colors target = SwitchLook::colors(Theme::instance().palette(), enabled, m_value,
                                                         CardColors::colorFrom(m_activeColor), highlighted);
    if (!m_settled || MotionPolicy::reduceMotion()) {
        if (m_controller)
            m_controller->stop();
        m_trackFrom = m_trackTo = target.track;
        m_thumbFrom = m_thumbTo = target.thumb;
        m_toggleFrom = m_toggleTo = m_value ? 1 : 0;
        m_stretchFrom = m_stretchTo = m_pressedLook ? SwitchLook::kPressStretch : 0;
        m_settled = true;
    } else if (target.track != m_trackTo || target.thumb != m_thumbTo) {
        if (animating()) {
            // The running change carries on toward the new colours from the ones shown now.
            m_trackFrom = trackColor();
            m_thumbFrom = thumbColor();
            m_trackTo = target.track;
            m_thumbTo = target.thumb;
        } else {
            visualChange({std::nullopt, std::nullopt, target.track, target.thumb}, SwitchLook::kToggleMs);
        }
    }
    updateAccessibility();
    paint();
}

void AppSwitchItem::visualChange(const Targets &targets, int ms)
{
    if (MotionPolicy::reduceMotion()) {
        if (m_controller)
            m_controller->stop();
        m_toggleFrom = m_toggleTo = targets.toggle.value_or(m_toggleTo);
        m_stretchFrom = m_stretchTo = targets.stretch.value_or(m_stretchTo);
        m_trackFrom = m_trackTo = targets.track.value_or(m_trackTo);
        m_thumbFrom = m_thumbTo = targets.thumb.value_or(m_thumbTo);
        paint();
        return;
    }
    m_toggleFrom = shownToggle();
    m_stretchFrom = shownStretch();
    m_trackFrom = trackColor();
    m_thumbFrom = thumbColor();
    m_toggleTo = targets.toggle.value_or(m_toggleTo);
    m_stretchTo = targets.stretch.value_or(m_stretchTo);
    m_trackTo = targets.track.value_or(m_trackTo);
    m_thumbTo = targets.thumb.value_or(m_thumbTo);
    if (!m_controller) {
        m_controller = new QVariantAnimation(this);
        m_controller->setStartValue(0.0);
        m_controller->setEndValue(1.0);
        connect(m_controller, &QVariantAnimation::valueChanged, this, &AppSwitchItem::paint);
        connect(m_controller, &QVariantAnimation::finished, this, &AppSwitchItem::paint);
    }
    m_controller->stop();
    m_controller->setDuration(ms);
    m_controller->start();
}

bool AppSwitchItem::animating() const
{
    return m_controller && m_controller->state() == QAbstractAnimation::Running;
}

double AppSwitchItem::progress() const
{
    if (!animating())
        return 1;
    return m_controller->currentValue().toDouble();
}

double AppSwitchItem::shownToggle() const
{
    if (!animating())
        return m_toggleTo;
    return m_toggleFrom + (m_toggleTo - m_toggleFrom) * AppMotion::releaseEasing().valueForProgress(progress());
}

double AppSwitchItem::shownStretch() const
{
    if (!animating())
        return m_stretchTo;
    return m_stretchFrom + (m_stretchTo - m_stretchFrom) * AppMotion::enterEasing().valueForProgress(progress());
}

QColor AppSwitchItem::trackColor() const
{
    if (!animating())
        return m_trackTo;
    return ColorMath::mix(m_trackFrom, m_trackTo, std::clamp(AppMotion::standardEasing().valueForProgress(progress()), 0.0, 1.0));
}

QColor AppSwitchItem::thumbColor() const
{
    if (!animating())
        return m_thumbTo;
    return ColorMath::mix(m_thumbFrom, m_thumbTo, std::clamp(AppMotion::enterEasing().valueForProgress(progress()), 0.0, 1.0));
}

double AppSwitchItem::thumbLeft() const
{
    return SwitchLook::thumb(SwitchLook::kWidth, SwitchLook::kHeight, shownToggle(), shownStretch()).left;
}

double AppSwitchItem::thumbWidth() const
{
    return SwitchLook::thumb(SwitchLook::kWidth, SwitchLook::kHeight, shownToggle(), shownStretch()).width;
}

void AppSwitchItem::paint()
{
    if (!m_complete)
        return;
    update();
    emit lookChanged();
}

QSGNode *AppSwitchItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    QQuickWindow *w = window();
    if (!w) {
        delete old;
        return nullptr;
    }
    auto *node = static_cast<QSGImageNode *>(old);
    if (!node) {
        node = w->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    const SwitchLook::Thumb t = SwitchLook::thumb(SwitchLook::kWidth, SwitchLook::kHeight, shownToggle(), shownStretch());
    const SwitchImage::Look look{trackColor(), thumbColor(), SwitchLook::shadow(Theme::instance().palette()), t.left,
                                 t.width};
    const double dpr = w->effectiveDevicePixelRatio();
    if (!node->texture() || look != m_shownLook || dpr != m_shownDpr) {
        // The node owns its texture and drops the previous one when given the next.
        node->setTexture(w->createTextureFromImage(SwitchImage::of(look, dpr, !animating())));
        m_shownLook = look;
        m_shownDpr = dpr;
    }
    node->setRect(SwitchImage::bounds().translated((width() - SwitchLook::kWidth) / 2,
                                                   (height() - SwitchLook::kHeight) / 2));
    return node;
}

void AppSwitchItem::onTapped()
{
    if (!isEnabled() || !m_takesInput)
        return;
    AppHaptics::bottomSheet();
    emit toggled(!m_value);
}

// The attached Accessible properties cost a list of switch rows dearly, so they are made and
// written only while assistive technology listens.
void AppSwitchItem::updateAccessibility()
{
    QQmlContext *context = qmlContext(this);
    if (!AssistiveTechnology::active() || !context || !m_takesInput)
        return;
    QQmlProperty(this, QStringLiteral("Accessible.role"), context).write(int(QAccessible::CheckBox));
    QQmlProperty(this, QStringLiteral("Accessible.checkable"), context).write(true);
    QQmlProperty(this, QStringLiteral("Accessible.checked"), context).write(m_value);
}
