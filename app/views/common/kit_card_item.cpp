#include "views/common/kit_card_item.h"
#include "views/common/owned_quick_part.h"

#include "config/app_icons.h"
#include "config/app_motion.h"
#include "config/app_text_style.h"
#include "config/assistive_technology.h"
#include "config/motion_policy.h"
#include "config/theme.h"

#include <QEasingCurve>
#include <QGuiApplication>
#include <QHash>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QVariantAnimation>

namespace {
const char kAppIconUrl[] = "qrc:/qt/qml/Korvel/AppIcon.qml";
const char kToolTipUrl[] = "qrc:/qt/qml/Korvel/PlainTextToolTip.qml";

// One compiled component per engine and file, kept with the engine.
QQmlComponent *componentOf(QQmlEngine *engine, const char *url)
{
    static QHash<QPair<QQmlEngine *, const char *>, QPointer<QQmlComponent>> cache;
    QPointer<QQmlComponent> &c = cache[qMakePair(engine, url)];
    if (!c)
        c = new QQmlComponent(engine, QUrl(QString::fromLatin1(url)), engine);
    return c;
}

QFont glyphFont(const QString &family, double size)
{
    static QHash<QPair<QString, double>, QFont> cache;
    const auto key = qMakePair(family, size);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QFont font(family);
    AppTextStyle::setPixelSizeF(font, size);
    return *cache.insert(key, font);
}
} // namespace

KitCardItem::KitCardItem(QQuickItem *parent) : PressScaleArea(parent)
{
    setSizedByContent(false);
    setInteractive(false);
    connect(this, &KitCardItem::inputsChanged, this, &KitCardItem::refresh);
}

void KitCardItem::environmentChanged()
{
    PressScaleArea::environmentChanged();
    refresh();
}

void KitCardItem::stateChanged()
{
    refresh();
}

KitCardItem::~KitCardItem()
{
    // The base item still signals while it is torn down, when this part is already gone.
    disconnect(this, nullptr, this, nullptr);
}

void KitCardItem::componentComplete()
{
    PressScaleArea::componentComplete();
    m_complete = true;
    for (QQuickItem *child : childItems()) {
        const QString name = child->objectName();
        if (name == QLatin1String("background"))
            m_background = child;
        else if (name == QLatin1String("glyph"))
            m_glyph = child;
        else if (!name.isEmpty())
            adoptPart(name, child);
    }
    refresh();
}

void KitCardItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    PressScaleArea::geometryChange(newGeometry, oldGeometry);
    if (m_complete && newGeometry.size() != oldGeometry.size())
        layout();
}

void KitCardItem::refresh()
{
    if (!m_complete)
        return;
    if (m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    m_refreshing = true;
    do {
        m_refreshAgain = false;
        const CardHighlight::Kind k = kind();
        const bool tip = !m_tooltip.isEmpty();
        setInteractive(hasTap());
        m_tracksHover = CardHighlight::tracksHover(k, mobile(), m_hoverable, hasTap(), tip);
        setHoverTracking(m_tracksHover);
        m_focusable = hasTap() && !mobile();
        // Qt keeps a focused item in the tab chain; it simply stops counting as focusable.
        if (activeFocusOnTab() != m_focusable && (m_focusable || !hasActiveFocus()))
            setActiveFocusOnTab(m_focusable);
        m_focusHighlighted = m_focusable && hasActiveFocus();
        m_highlighted = CardHighlight::highlighted(k, mobile(), m_hoverable, hasTap(), tip, hovered(), m_focusHighlighted);
        m_animates = CardHighlight::animatesColours(k, mobile(), m_hoverable, hasTap(), tip, MotionPolicy::reduceMotion());
        computeColours(Theme::instance().palette());
        if (m_background) {
            setPartColor(m_background, m_shownBackground, m_backgroundTween);
            m_background->setProperty("radius", m_borderRadius); // the rectangle keeps it within half its side
        }
        updateIcon();
        updateTooltip();
        updateAccessibility();
        applyExtra();
        layout();
    } while (m_refreshAgain);
    m_refreshing = false;
    m_coloured = true;
    emit appearanceChanged();
}

void KitCardItem::setPartColor(QQuickItem *part, const QColor &color, QVariantAnimation *&tween)
{
    if (!part)
        return;
    const bool running = tween && tween->state() == QAbstractAnimation::Running;
    // The first colours are set, not animated from the part's defaults.
    if (!m_animates || !m_coloured || !part->isVisible() || !window()) {
        if (tween)
            tween->stop();
        part->setProperty("color", color);
        return;
    }
    const QColor current = part->property("color").value<QColor>();
    if (current == color && !running)
        return;
    if (running && tween->endValue().value<QColor>() == color)
        return;
    if (!tween) {
        tween = new QVariantAnimation(this);
        tween->setEasingCurve(AppMotion::standardEasing());
        QPointer<QQuickItem> target(part);
        connect(tween, &QVariantAnimation::valueChanged, this, [target](const QVariant &v) {
            if (target)
                target->setProperty("color", v);
        });
    }
    tween->stop();
    tween->setDuration(MotionPolicy::duration(AppMotion::kHoverMs));
    tween->setStartValue(current);
    tween->setEndValue(color);
    tween->start();
}

QObject *KitCardItem::makePart(const char *url)
{
    return makeOwnedQuickPart(this, [url](QQmlEngine *engine) { return componentOf(engine, url); });
}

// The tooltip shows the caller's text while the pointer is over the control.
void KitCardItem::updateTooltip()
{
    const bool wanted = hovered() && !m_tooltip.isEmpty();
    if (wanted && !m_tooltipPopup) {
        m_tooltipPopup = makePart(kToolTipUrl);
        if (m_tooltipPopup)
            m_tooltipPopup->setProperty("parent", QVariant::fromValue<QQuickItem *>(this));
    }
    if (!m_tooltipPopup)
        return;
    m_tooltipPopup->setProperty("text", m_tooltip);
    m_tooltipPopup->setProperty("announced", announcesTooltip());
    m_tooltipPopup->setProperty("visible", wanted);
}

// The attached Accessible properties cost a list of cards dearly, so they are made and written
// only while assistive technology listens.
void KitCardItem::updateAccessibility()
{
    QQmlContext *context = qmlContext(this);
    if (!AssistiveTechnology::active() || !context)
        return;
    const AccessibleText text = accessibleText();
    QQmlProperty(this, QStringLiteral("Accessible.role"), context).write(text.role);
    QQmlProperty(this, QStringLiteral("Accessible.name"), context).write(text.name);
    if (text.selected)
        QQmlProperty(this, QStringLiteral("Accessible.selected"), context).write(*text.selected);
    if (!m_pressActionLinked) {
        const QQmlProperty press(this, QStringLiteral("Accessible.onPressAction"), context);
        const int activate = metaObject()->indexOfMethod("activate()");
        if (press.isSignalProperty() && activate >= 0)
            m_pressActionLinked = connect(press.object(), press.method(), this, metaObject()->method(activate));
    }
}

// A single glyph draws as plain text; pictures and duotone icons (and right-to-left layouts,
// where glyphs mirror) take a full AppIcon, made on first need.
void KitCardItem::updateIcon()
{
    AppIconLayers layers;
    bool hasIcon = false;
    if (m_icon.canConvert<AppIconData>()) {
        const AppIconData data = m_icon.value<AppIconData>();
        if (data.isValid()) {
            layers = AppIcons::resolve(data,
                                       m_iconStyle >= 0 && m_iconStyle <= 5 ? std::optional<AppIconStyle>(AppIconStyle(m_iconStyle))
                                                                            : std::nullopt,
                                       iconFilled());
            hasIcon = true;
        }
    } else if (m_icon.canConvert<AppIconGlyph>()) {
        layers.glyph = m_icon.value<AppIconGlyph>();
        hasIcon = layers.glyph.isValid();
    }
    m_showsIcon = hasIcon && !iconReplaced();
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft && layers.glyph.matchTextDirection;
    const bool full = m_showsIcon && (!layers.picture.isEmpty() || layers.background.isValid() || rtl);

    if (m_glyph) {
        m_glyph->setVisible(m_showsIcon && !full);
        if (m_showsIcon && !full) {
            m_glyph->setProperty("font", glyphFont(layers.glyph.fontFamily, m_iconSize));
            m_glyph->setProperty("text", layers.glyph.text());
            m_glyph->setProperty("color", m_shownIconColor);
            m_glyph->setSize(QSizeF(m_iconSize, m_iconSize));
        }
    }
    if (full && !m_fullIcon)
        m_fullIcon = qobject_cast<QQuickItem *>(makePart(kAppIconUrl));
    if (m_fullIcon) {
        m_fullIcon->setVisible(full);
        if (full) {
            m_fullIcon->setProperty("icon", m_icon);
            m_fullIcon->setProperty("size", m_iconSize);
            m_fullIcon->setSize(QSizeF(m_iconSize, m_iconSize));
            m_fullIcon->setProperty("color", m_shownIconColor);
            m_fullIcon->setProperty("iconStyle", m_iconStyle);
            const std::optional<bool> filled = iconFilled();
            m_fullIcon->setProperty("filled", filled ? QVariant(*filled) : QVariant());
            const QColor duo = duotoneColor();
            m_fullIcon->setProperty("duotoneSecondaryColor", duo.isValid() ? QVariant(duo) : QVariant());
            m_fullIcon->setProperty("duotoneSecondaryOpacity", duotoneOpacity());
        }
    }
}

QQuickItem *KitCardItem::iconPart() const
{
    if (!m_showsIcon)
        return nullptr;
    if (m_fullIcon && m_fullIcon->isVisible())
        return m_fullIcon;
    return m_glyph;
}

void KitCardItem::placeIcon(double x, double y)
{
    if (QQuickItem *icon = iconPart())
        icon->setPosition(QPointF(x, y));
}
