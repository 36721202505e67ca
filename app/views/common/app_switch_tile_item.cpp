#include "views/common/app_switch_tile_item.h"

#include "config/app_haptics.h"
#include "config/app_motion.h"
#include "config/assistive_technology.h"
#include "config/motion_policy.h"
#include "config/theme.h"
#include "views/common/card_colors.h"
#include "views/common/kit_font.h"

#include <QAccessible>
#include <QEasingCurve>
#include <QQmlContext>
#include <QQmlProperty>
#include <QVariantAnimation>
#include <algorithm>

namespace {
constexpr double kGap = 12;
constexpr double kSubtitleGap = 2;
} // namespace

AppSwitchTileItem::AppSwitchTileItem(QQuickItem *parent) : PressScaleArea(parent)
{
    setSizedByContent(false);
    setScaleDown(0.985);
    connect(this, &PressScaleArea::tapped, this, &AppSwitchTileItem::onTapped);
    connect(this, &AppSwitchTileItem::inputsChanged, this, &AppSwitchTileItem::refresh);
}

AppSwitchTileItem::~AppSwitchTileItem()
{
    // The base item unparents the parts while it is torn down, and they signal (a switch that
    // leaves a narrow window changes its size) when this part of the object is already gone.
    disconnect(this, nullptr, this, nullptr);
    for (QObject *part : {static_cast<QObject *>(m_titleText.data()), static_cast<QObject *>(m_subtitleText.data()),
                          static_cast<QObject *>(m_switch.data()), static_cast<QObject *>(m_leading.data()),
                          static_cast<QObject *>(m_fillTween)})
        if (part)
            disconnect(part, nullptr, this, nullptr);
}

#define KORVEL_TILE_SETTER(Name, member, Type)                                                                         \
    void AppSwitchTileItem::set##Name(Type v)                                                                          \
    {                                                                                                                  \
        if (member == v)                                                                                               \
            return;                                                                                                    \
        member = v;                                                                                                    \
        emit inputsChanged();                                                                                          \
    }
KORVEL_TILE_SETTER(Title, m_title, const QString &)
KORVEL_TILE_SETTER(Subtitle, m_subtitle, const QString &)
KORVEL_TILE_SETTER(Value, m_value, bool)
KORVEL_TILE_SETTER(ActiveColor, m_activeColor, const QVariant &)
KORVEL_TILE_SETTER(BackgroundColor, m_backgroundColor, const QVariant &)
KORVEL_TILE_SETTER(BorderRadius, m_borderRadius, double)
KORVEL_TILE_SETTER(HorizontalPadding, m_hPadding, double)
KORVEL_TILE_SETTER(VerticalPadding, m_vPadding, double)
#undef KORVEL_TILE_SETTER

void AppSwitchTileItem::setLeading(QQuickItem *item)
{
    if (m_leading == item)
        return;
    if (m_leading)
        disconnect(m_leading, nullptr, this, nullptr);
    m_leading = item;
    if (item) {
        item->setParentItem(this);
        connect(item, &QQuickItem::implicitWidthChanged, this, &AppSwitchTileItem::layout);
        connect(item, &QQuickItem::implicitHeightChanged, this, &AppSwitchTileItem::layout);
    }
    emit inputsChanged();
}

void AppSwitchTileItem::componentComplete()
{
    PressScaleArea::componentComplete();
    for (QQuickItem *child : childItems()) {
        const QString name = child->objectName();
        if (name == QLatin1String("background"))
            m_background = child;
        else if (name == QLatin1String("title"))
            m_titleText = child;
        else if (name == QLatin1String("subtitle"))
            m_subtitleText = child;
        else if (name == QLatin1String("switch"))
            m_switch = qobject_cast<AppSwitchItem *>(child);
    }
    if (m_titleText) {
        static const QFont titleFont = KitFont::of(14, 600);
        m_titleText->setProperty("font", titleFont);
        connect(m_titleText, &QQuickItem::implicitHeightChanged, this, &AppSwitchTileItem::layout);
    }
    if (m_subtitleText) {
        static const QFont subtitleFont = KitFont::of(12.5, 400);
        m_subtitleText->setProperty("font", subtitleFont);
        connect(m_subtitleText, &QQuickItem::implicitHeightChanged, this, &AppSwitchTileItem::layout);
    }
    if (m_switch) {
        // The row takes the keyboard focus for its switch: one stop, one action.
        m_switch->setFocusable(false);
        connect(m_switch, &AppSwitchItem::toggled, this, &AppSwitchTileItem::toggled);
        connect(m_switch, &QQuickItem::implicitHeightChanged, this, &AppSwitchTileItem::layout);
    }
    m_complete = true;
    refresh();
    emit lookChanged();
}

void AppSwitchTileItem::environmentChanged()
{
    PressScaleArea::environmentChanged();
    refresh();
}

void AppSwitchTileItem::stateChanged()
{
    // refresh() itself changes the input state first and reads it afterwards.
    if (!m_refreshing)
        refresh();
}

void AppSwitchTileItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    PressScaleArea::itemChange(change, data);
    if (change == ItemEnabledHasChanged)
        refresh();
}

void AppSwitchTileItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    PressScaleArea::geometryChange(newGeometry, oldGeometry);
    if (m_complete && newGeometry.size() != oldGeometry.size())
        layout();
}

QColor AppSwitchTileItem::fillColor() const
{
    return m_background ? m_background->property("color").value<QColor>() : QColor();
}

void AppSwitchTileItem::refresh()
{
    if (!m_complete)
        return;
    const bool enabled = isEnabled();
    m_refreshing = true;
    setInteractive(enabled);
    setHasTap(enabled);
    setHoverTracking(enabled && !mobile());
    m_refreshing = false;
    const bool focusable = enabled && !mobile();
    if (activeFocusOnTab() != focusable && (focusable || !hasActiveFocus()))
        setActiveFocusOnTab(focusable);
    m_focusHighlighted = focusable && hasActiveFocus();

    const AppColors &palette = Theme::instance().palette();
    QColor fill = CardColors::colorFrom(m_backgroundColor).value_or(palette.card);
    if (enabled && !mobile() && (hovered() || m_focusHighlighted))
        fill = palette.hoverOn(fill);
    if (m_background) {
        m_background->setProperty("radius", m_borderRadius);
        const QColor current = m_background->property("color").value<QColor>();
        const int ms = MotionPolicy::duration(AppMotion::kHoverMs);
        if (!m_coloured || ms <= 0 || !window()) {
            if (m_fillTween)
                m_fillTween->stop();
            m_background->setProperty("color", fill);
        } else if (current != fill && !(m_fillTween && m_fillTween->state() == QAbstractAnimation::Running
                                         && m_fillTween->endValue().value<QColor>() == fill)) {
            if (!m_fillTween) {
                m_fillTween = new QVariantAnimation(this);
                m_fillTween->setEasingCurve(AppMotion::enterEasing());
                connect(m_fillTween, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                    if (m_background)
                        m_background->setProperty("color", v);
                    emit lookChanged();
                });
            }
            m_fillTween->stop();
            m_fillTween->setDuration(ms);
            m_fillTween->setStartValue(current);
            m_fillTween->setEndValue(fill);
            m_fillTween->start();
        }
    }
    m_coloured = true;
    if (m_titleText) {
        m_titleText->setProperty("text", m_title);
        m_titleText->setProperty("color", palette.textPrimary);
    }
    if (m_subtitleText) {
        m_subtitleText->setVisible(!m_subtitle.isEmpty());
        m_subtitleText->setProperty("text", m_subtitle);
        m_subtitleText->setProperty("color", palette.textMuted);
    }
    updateAccessibility();
    layout();
    emit lookChanged();
}

void AppSwitchTileItem::layout()
{
    if (!m_complete || m_laying)
        return;
    m_laying = true;
    // Setting the texts' widths re-wraps them; one more pass settles their heights.
    for (int pass = 0; pass < 2; ++pass) {
        double x = m_hPadding;
        double leadingW = 0, leadingH = 0;
        if (m_leading && m_leading->isVisible()) {
            leadingW = m_leading->width() > 0 ? m_leading->width() : m_leading->implicitWidth();
            leadingH = m_leading->height() > 0 ? m_leading->height() : m_leading->implicitHeight();
            x += leadingW + kGap;
        }
        const double switchW = m_switch ? m_switch->implicitWidth() : 0;
        const double switchH = m_switch ? m_switch->implicitHeight() : 0;
        const double switchX = width() - m_hPadding - switchW;
        const double textW = std::max(0.0, switchX - kGap - x);
        const bool sub = m_subtitleText && !m_subtitle.isEmpty();
        if (m_titleText)
            m_titleText->setWidth(textW);
        if (sub)
            m_subtitleText->setWidth(textW);
        const double titleH = m_titleText ? m_titleText->implicitHeight() : 0;
        const double textH = titleH + (sub ? kSubtitleGap + m_subtitleText->implicitHeight() : 0);
        const double contentH = std::max({leadingH, textH, switchH});
        setImplicitHeight(contentH + 2 * m_vPadding);
        const double textImplicitW = std::max(m_titleText ? m_titleText->implicitWidth() : 0.0,
                                              sub ? m_subtitleText->implicitWidth() : 0.0);
        setImplicitWidth(2 * m_hPadding + (leadingW > 0 ? leadingW + kGap : 0) + textImplicitW + kGap + switchW);

        const double top = m_vPadding + std::max(0.0, (height() - 2 * m_vPadding - contentH) / 2);
        if (m_background) {
            m_background->setPosition(QPointF(0, 0));
            m_background->setSize(size());
        }
        if (m_leading && leadingW > 0)
            m_leading->setPosition(QPointF(m_hPadding, top + (contentH - leadingH) / 2));
        const double textY = top + (contentH - textH) / 2;
        if (m_titleText) {
            m_titleText->setPosition(QPointF(x, textY));
            m_titleText->setHeight(titleH);
        }
        if (sub) {
            m_subtitleText->setPosition(QPointF(x, textY + titleH + kSubtitleGap));
            m_subtitleText->setHeight(m_subtitleText->implicitHeight());
        }
        if (m_switch) {
            m_switch->setSize(QSizeF(switchW, switchH));
            m_switch->setPosition(QPointF(switchX, top + (contentH - switchH) / 2));
        }
    }
    m_laying = false;
}

void AppSwitchTileItem::onTapped()
{
    if (!isEnabled())
        return;
    AppHaptics::bottomSheet();
    emit toggled(!m_value);
}

void AppSwitchTileItem::updateAccessibility()
{
    QQmlContext *context = qmlContext(this);
    if (!AssistiveTechnology::active() || !context)
        return;
    QQmlProperty(this, QStringLiteral("Accessible.role"), context).write(int(QAccessible::CheckBox));
    QQmlProperty(this, QStringLiteral("Accessible.name"), context).write(m_title);
    QQmlProperty(this, QStringLiteral("Accessible.checkable"), context).write(true);
    QQmlProperty(this, QStringLiteral("Accessible.checked"), context).write(m_value);
    if (!m_pressActionLinked) {
        const QQmlProperty press(this, QStringLiteral("Accessible.onToggleAction"), context);
        const int activate = metaObject()->indexOfMethod("activate()");
        if (press.isSignalProperty() && activate >= 0)
            m_pressActionLinked = connect(press.object(), press.method(), this, metaObject()->method(activate));
    }
}
