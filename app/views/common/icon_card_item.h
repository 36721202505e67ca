#pragma once

#include "config/app_shadow.h"
#include "views/common/kit_card_item.h"

class CardShadow;

// The item behind AppIconCard: a square tile of `size` with one icon (or a child in its place),
// an active look, the highlight rule of cards and the light shadow of light themes.
class IconCardItem : public KitCardItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double size MEMBER m_size NOTIFY inputsChanged)
    // Drawn instead of the icon (such as a loader while an action runs).
    Q_PROPERTY(QQuickItem *child MEMBER m_child NOTIFY inputsChanged)
    Q_PROPERTY(bool filled MEMBER m_filled NOTIFY inputsChanged)
    // Negative means 0.25.
    Q_PROPERTY(double duotoneSecondaryOpacity MEMBER m_duotoneOpacity NOTIFY inputsChanged)
    Q_PROPERTY(QVariant backgroundColor MEMBER m_backgroundColor NOTIFY inputsChanged)
    Q_PROPERTY(QVariant hoverBackgroundColor MEMBER m_hoverBackgroundColor NOTIFY inputsChanged)
    Q_PROPERTY(QVariant activeBackgroundColor MEMBER m_activeBackgroundColor NOTIFY inputsChanged)
    Q_PROPERTY(QVariant iconColor MEMBER m_iconColor NOTIFY inputsChanged)
    Q_PROPERTY(QVariant hoverIconColor MEMBER m_hoverIconColor NOTIFY inputsChanged)
    Q_PROPERTY(QVariant activeIconColor MEMBER m_activeIconColor NOTIFY inputsChanged)
    Q_PROPERTY(bool isActive MEMBER m_active NOTIFY inputsChanged)
    Q_PROPERTY(bool transparentWhenIdle MEMBER m_transparentWhenIdle NOTIFY inputsChanged)
    Q_PROPERTY(bool showLightShadow MEMBER m_showLightShadow NOTIFY inputsChanged)
    // The shadows cast now (AppShadow values).
    Q_PROPERTY(QVariantList shadows READ shadows NOTIFY appearanceChanged)

public:
    explicit IconCardItem(QQuickItem *parent = nullptr);

    QVariantList shadows() const;

protected:
    CardHighlight::Kind kind() const override { return CardHighlight::IconCard; }
    void computeColours(const AppColors &palette) override;
    void applyExtra() override;
    void layout() override;
    std::optional<bool> iconFilled() const override { return m_filled; }
    QColor duotoneColor() const override { return m_shownIconColor; }
    double duotoneOpacity() const override { return m_duotoneOpacity >= 0 ? m_duotoneOpacity : 0.25; }
    bool iconReplaced() const override { return m_child != nullptr; }
    AccessibleText accessibleText() const override;

private:
    double m_size = 36;
    QPointer<QQuickItem> m_child;
    bool m_filled = false;
    double m_duotoneOpacity = -1;
    QVariant m_backgroundColor, m_hoverBackgroundColor, m_activeBackgroundColor;
    QVariant m_iconColor, m_hoverIconColor, m_activeIconColor;
    bool m_active = false;
    bool m_transparentWhenIdle = false;
    bool m_showLightShadow = false;
    QList<AppShadow> m_shadows;
    CardShadow *m_shadowItem = nullptr;
};
