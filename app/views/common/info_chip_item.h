#pragma once

#include "views/common/kit_card_item.h"

#include <QFont>

// The item behind AppInfoChip: a pill with a leading icon (or view), a one-line label and a
// trailing view, 4 apart, within its padding; the label shrinks with an ellipsis when the chip
// is narrower than its content or its label limit.
class InfoChipItem : public KitCardItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label MEMBER m_label NOTIFY inputsChanged)
    Q_PROPERTY(QQuickItem *leading MEMBER m_leading NOTIFY inputsChanged)
    Q_PROPERTY(QQuickItem *trailing MEMBER m_trailing NOTIFY inputsChanged)
    Q_PROPERTY(bool iconFilled MEMBER m_iconFilled NOTIFY inputsChanged)
    Q_PROPERTY(double fontSize MEMBER m_fontSize NOTIFY inputsChanged)
    Q_PROPERTY(int fontWeight MEMBER m_fontWeight NOTIFY inputsChanged)
    // Accepted for callers; Qt 6.4 cannot switch a font's figure style, so digits keep theirs.
    Q_PROPERTY(bool tabularFigures MEMBER m_tabularFigures NOTIFY inputsChanged)
    // Negative: no limit.
    Q_PROPERTY(double maxLabelWidth MEMBER m_maxLabelWidth NOTIFY inputsChanged)
    Q_PROPERTY(QVariant backgroundColor MEMBER m_backgroundColor NOTIFY inputsChanged)
    Q_PROPERTY(QVariant hoverBackgroundColor MEMBER m_hoverBackgroundColor NOTIFY inputsChanged)
    Q_PROPERTY(QVariant textColor MEMBER m_textColor NOTIFY inputsChanged)
    Q_PROPERTY(QVariant hoverTextColor MEMBER m_hoverTextColor NOTIFY inputsChanged)
    Q_PROPERTY(QVariant iconColor MEMBER m_iconColor NOTIFY inputsChanged)
    Q_PROPERTY(QVariant hoverIconColor MEMBER m_hoverIconColor NOTIFY inputsChanged)
    Q_PROPERTY(double horizontalPadding MEMBER m_horizontalPadding NOTIFY inputsChanged)
    Q_PROPERTY(double verticalPadding MEMBER m_verticalPadding NOTIFY inputsChanged)
    // The label text the QML file declares (objectName "label").
    Q_PROPERTY(QQuickItem *labelItem READ labelItem NOTIFY appearanceChanged)
    Q_PROPERTY(QColor shownTextColor READ shownTextColor NOTIFY appearanceChanged)

public:
    explicit InfoChipItem(QQuickItem *parent = nullptr);
    ~InfoChipItem() override;

    QColor shownTextColor() const { return m_shownTextColor; }
    QQuickItem *labelItem() const { return m_labelItem; }

protected:
    CardHighlight::Kind kind() const override { return CardHighlight::InfoChip; }
    void computeColours(const AppColors &palette) override;
    void applyExtra() override;
    void layout() override;
    std::optional<bool> iconFilled() const override { return m_iconFilled; }
    bool iconReplaced() const override { return m_leading != nullptr; }
    bool announcesTooltip() const override { return !hasTap(); }
    AccessibleText accessibleText() const override;
    void adoptPart(const QString &name, QQuickItem *part) override;

private:
    void adopt(QQuickItem *view, QMetaObject::Connection connections[2]);

    QString m_label;
    QPointer<QQuickItem> m_leading;
    QPointer<QQuickItem> m_trailing;
    bool m_iconFilled = false;
    double m_fontSize = 11;
    int m_fontWeight = 600;
    bool m_tabularFigures = false;
    double m_maxLabelWidth = -1;
    QVariant m_backgroundColor, m_hoverBackgroundColor;
    QVariant m_textColor, m_hoverTextColor;
    QVariant m_iconColor, m_hoverIconColor;
    double m_horizontalPadding = 8;
    double m_verticalPadding = 4;
    QPointer<QQuickItem> m_labelItem;
    QColor m_shownTextColor;
    QVariantAnimation *m_textTween = nullptr;
    QMetaObject::Connection m_labelSize[2];
    QMetaObject::Connection m_leadingSize[2];
    QMetaObject::Connection m_trailingSize[2];
    QFont m_font;
    bool m_laying = false;
};
