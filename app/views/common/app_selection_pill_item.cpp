#include "views/common/app_selection_pill_item.h"

#include "config/app_motion.h"
#include "config/color_math.h"
#include "config/motion_policy.h"
#include "config/theme.h"
#include "views/common/card_colors.h"

#include <QVariantAnimation>
#include <algorithm>

namespace {
const QEasingCurve &easeOutCubic()
{
    static const QEasingCurve c(QEasingCurve::OutCubic);
    return c;
}
// The right corners are round, the left ones square: the rectangle reaches this far past the
// box's left edge, where the clip hides its round left corners.
constexpr double kCornerRadius = 4;
} // namespace

AppSelectionPillItem::AppSelectionPillItem(QQuickItem *parent) : QQuickItem(parent), m_curve(AppMotion::standardEasing())
{
    setClip(true);
    connect(this, &AppSelectionPillItem::inputsChanged, this, &AppSelectionPillItem::update);
}

AppSelectionPillItem::~AppSelectionPillItem()
{
    disconnect(this, nullptr, this, nullptr);
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
}

void AppSelectionPillItem::componentComplete()
{
    QQuickItem::componentComplete();
    for (QQuickItem *child : childItems())
        if (child->objectName() == QLatin1String("pill"))
            m_pill = child;
    m_complete = true;
    // Theme and motion changes rebuild every pill; a sidebar has a few dozen.
    connect(&Theme::instance(), &Theme::themeChanged, this, &AppSelectionPillItem::update);
    update();
}

void AppSelectionPillItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_complete && newGeometry.size() != oldGeometry.size())
        paint();
}

std::optional<double> AppSelectionPillItem::selectedHeightValue() const
{
    bool ok = false;
    const double v = m_selectedHeight.toDouble(&ok);
    return m_selectedHeight.isValid() && !m_selectedHeight.isNull() && ok && v >= 0 ? std::optional<double>(v)
                                                                                     : std::nullopt;
}

void AppSelectionPillItem::update()
{
    if (!m_complete)
        return;
    using namespace SelectionPillLook;
    const AppColors &palette = Theme::instance().palette();
    const std::optional<QColor> color = CardColors::colorFrom(m_color);
    setImplicitSize(boxWidth(m_mode, m_miniWidth), boxHeight(m_mode, selectedHeightValue(), m_miniHeight));
    if (m_mode == AppSelectionPillMode::Mini) {
        if (m_controller)
            m_controller->stop();
        m_offsetFrom = m_offsetTo = 0;
        m_opacityFrom = m_opacityTo = 1;
        m_heightFrom = m_heightTo = m_miniHeight;
        m_colorFrom = m_colorTo = miniColor(palette, color);
        m_settled = true;
        paint();
        return;
    }
    const SelectionPillLook::Flags flags{m_flags_selected, m_flags_hovered, m_flags_unread, m_flags_pressed};
    const Targets t = targets(palette, m_mode, flags, color, selectedHeightValue(), MotionPolicy::reduceMotion());
    m_duration = t.durationMs;
    const QEasingCurve &curve = t.pressCurve ? AppMotion::pressEasing() : AppMotion::standardEasing();
    if (!m_settled || t.durationMs <= 0) {
        if (!m_settled || t.offset != m_offsetTo || t.opacity != m_opacityTo || t.height != m_heightTo
            || t.color != m_colorTo) {
            if (m_controller)
                m_controller->stop();
            m_offsetFrom = m_offsetTo = t.offset;
            m_opacityFrom = m_opacityTo = t.opacity;
            m_heightFrom = m_heightTo = t.height;
            m_colorFrom = m_colorTo = t.color;
            m_curve = curve;
        }
        m_settled = true;
        paint();
        return;
    }
    if (t.offset == m_offsetTo && t.opacity == m_opacityTo && t.height == m_heightTo && t.color == m_colorTo)
        return; // a change of curve or duration alone starts nothing
    // Continue from what shows now (the old curve), toward the new targets on the new curve.
    m_offsetFrom = shownOffset();
    m_opacityFrom = shownOpacity();
    m_heightFrom = m_heightFrom + (m_heightTo - m_heightFrom) * eased();
    m_colorFrom = ColorMath::mix(m_colorFrom, m_colorTo, eased());
    m_offsetTo = t.offset;
    m_opacityTo = t.opacity;
    m_heightTo = t.height;
    m_colorTo = t.color;
    m_curve = curve;
    if (!m_controller) {
        m_controller = new QVariantAnimation(this);
        m_controller->setStartValue(0.0);
        m_controller->setEndValue(1.0);
        connect(m_controller, &QVariantAnimation::valueChanged, this, &AppSelectionPillItem::paint);
        connect(m_controller, &QVariantAnimation::finished, this, &AppSelectionPillItem::paint);
    }
    m_controller->stop();
    m_controller->setDuration(t.durationMs);
    m_controller->start();
    paint();
}

bool AppSelectionPillItem::animating() const
{
    return m_controller && m_controller->state() == QAbstractAnimation::Running;
}

double AppSelectionPillItem::progress() const
{
    return animating() ? std::clamp(m_controller->currentValue().toDouble(), 0.0, 1.0) : 1.0;
}

double AppSelectionPillItem::eased() const
{
    return m_curve.valueForProgress(progress());
}

double AppSelectionPillItem::shownOpacity() const
{
    return std::clamp(m_opacityFrom + (m_opacityTo - m_opacityFrom) * easeOutCubic().valueForProgress(progress()), 0.0, 1.0);
}

double AppSelectionPillItem::shownOffset() const
{
    return m_offsetFrom + (m_offsetTo - m_offsetFrom) * eased();
}

double AppSelectionPillItem::shownHeight() const
{
    return std::clamp(m_heightFrom + (m_heightTo - m_heightFrom) * eased(), 0.0, std::max(0.0, height()));
}

QColor AppSelectionPillItem::shownColor() const
{
    QColor c = ColorMath::mix(m_colorFrom, m_colorTo, eased());
    const double opacity = shownOpacity();
    if (opacity < 0.999)
        c.setAlphaF(c.alphaF() * opacity);
    return c;
}

bool AppSelectionPillItem::drawn() const
{
    return shownOpacity() > 0.001 && shownOffset() > -0.999 && shownHeight() > 0.01;
}

void AppSelectionPillItem::paint()
{
    if (!m_pill)
        return;
    const bool show = drawn();
    m_pill->setVisible(show);
    if (show) {
        const double w = width();
        const double h = shownHeight();
        m_pill->setPosition(QPointF(shownOffset() * w - kCornerRadius, (height() - h) / 2));
        m_pill->setSize(QSizeF(w + kCornerRadius, h));
        m_pill->setProperty("radius", std::min(kCornerRadius, h / 2));
        m_pill->setProperty("color", shownColor());
    }
    emit lookChanged();
}
