#pragma once

#include "config/press_scale_area.h"
#include "views/common/card_highlight.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppColors;
class QVariantAnimation;

// What icon cards and info chips share: a press scale that takes the pointer only when the
// control is a button, the hover and keyboard-focus highlight, colour changes that animate on
// non-mobile windows, and the icon drawn as a plain glyph text (an AppIcon is made only for
// pictures and duotone icons, on first need). The QML file declares the plain parts, named by
// objectName ("background" rectangle, "glyph" text, ...); this item colours, sizes and places
// them, so a list of hundreds of cards runs no script per card.
class KitCardItem : public PressScaleArea {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariant icon MEMBER m_icon NOTIFY inputsChanged)
    Q_PROPERTY(double iconSize MEMBER m_iconSize NOTIFY inputsChanged)
    // An AppIcons style; -1 leaves it to the icon (and the filled flag).
    Q_PROPERTY(int iconStyle MEMBER m_iconStyle NOTIFY inputsChanged)
    Q_PROPERTY(QString tooltip MEMBER m_tooltip NOTIFY inputsChanged)
    Q_PROPERTY(bool hoverable MEMBER m_hoverable NOTIFY inputsChanged)
    Q_PROPERTY(double borderRadius MEMBER m_borderRadius NOTIFY inputsChanged)

    Q_PROPERTY(bool focusable READ focusable NOTIFY appearanceChanged)
    Q_PROPERTY(bool focusHighlighted READ focusHighlighted NOTIFY appearanceChanged)
    Q_PROPERTY(bool tracksHover READ tracksHover NOTIFY appearanceChanged)
    Q_PROPERTY(bool highlighted READ highlighted NOTIFY appearanceChanged)
    Q_PROPERTY(bool animatesColours READ animatesColours NOTIFY appearanceChanged)
    Q_PROPERTY(QColor shownBackground READ shownBackground NOTIFY appearanceChanged)
    Q_PROPERTY(QColor shownIconColor READ shownIconColor NOTIFY appearanceChanged)
    // The AppIcon made for a picture or duotone icon, else null.
    Q_PROPERTY(QQuickItem *fullIcon READ fullIcon NOTIFY appearanceChanged)
    // The tooltip, made on the first hover (most controls are never hovered), else null.
    Q_PROPERTY(QObject *tooltipPopup READ tooltipPopup NOTIFY appearanceChanged)

public:
    explicit KitCardItem(QQuickItem *parent = nullptr);
    ~KitCardItem() override;

    bool focusable() const { return m_focusable; }
    bool focusHighlighted() const { return m_focusHighlighted; }
    bool tracksHover() const { return m_tracksHover; }
    bool highlighted() const { return m_highlighted; }
    bool animatesColours() const { return m_animates; }
    QColor shownBackground() const { return m_shownBackground; }
    QColor shownIconColor() const { return m_shownIconColor; }
    QQuickItem *fullIcon() const { return m_fullIcon; }
    QObject *tooltipPopup() const { return m_tooltipPopup; }

signals:
    void inputsChanged();
    void appearanceChanged();

protected:
    virtual CardHighlight::Kind kind() const = 0;
    // Sets m_shownBackground and m_shownIconColor (and whatever else the control shows).
    virtual void computeColours(const AppColors &palette) = 0;
    // Colours, text and extras beyond the background and icon.
    virtual void applyExtra() {}
    virtual void layout() = 0;
    // The filled flag handed to the icon (none leaves the weight to the icon).
    virtual std::optional<bool> iconFilled() const = 0;
    virtual QColor duotoneColor() const { return QColor(); }
    // Whether assistive technology reads the tooltip (a button's name already carries it).
    virtual bool announcesTooltip() const { return true; }
    // A declared part of the derived control, by its objectName.
    virtual void adoptPart(const QString &name, QQuickItem *part) { Q_UNUSED(name) Q_UNUSED(part) }
    // What assistive technology reads of the control.
    struct AccessibleText {
        int role = 0; // a QAccessible::Role
        QString name;
        std::optional<bool> selected;
    };
    virtual AccessibleText accessibleText() const = 0;
    // A view of the caller's shows in the icon's place.
    virtual bool iconReplaced() const = 0;
    virtual double duotoneOpacity() const { return -1; }

    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void environmentChanged() override;
    void stateChanged() override;

    // Built by QML and past its first refresh (QQuickItem reads as complete while constructed).
    bool complete() const { return m_complete; }
    // Recomputes the state and applies it to the parts.
    void refresh();
    // Writes a colour to a part, animated when the control animates its colours.
    void setPartColor(QQuickItem *part, const QColor &color, QVariantAnimation *&tween);
    // The glyph text or the full icon, whichever shows; null without an icon.
    QQuickItem *iconPart() const;
    void placeIcon(double x, double y);
    // An object made from a file of the module, owned by this item; the component is compiled
    // once per engine.
    QObject *makePart(const char *url);

    QVariant m_icon;
    double m_iconSize = 16;
    int m_iconStyle = -1;
    QString m_tooltip;
    bool m_hoverable = true;
    double m_borderRadius = 8;
    QPointer<QQuickItem> m_background;
    QPointer<QQuickItem> m_glyph;

    bool m_focusable = false;
    bool m_focusHighlighted = false;
    bool m_tracksHover = false;
    bool m_highlighted = false;
    bool m_animates = false;
    QColor m_shownBackground;
    QColor m_shownIconColor;

private:
    void updateIcon();
    void updateTooltip();
    void updateAccessibility();

    QPointer<QQuickItem> m_fullIcon;
    QPointer<QObject> m_tooltipPopup;
    QVariantAnimation *m_backgroundTween = nullptr;
    bool m_complete = false;
    bool m_pressActionLinked = false;
    bool m_refreshing = false;
    bool m_coloured = false;
    bool m_refreshAgain = false;
    bool m_showsIcon = false;
};
