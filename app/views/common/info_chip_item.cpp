#include "views/common/info_chip_item.h"

#include "config/app_text_style.h"
#include "config/app_theme.h"
#include "views/common/card_colors.h"

#include <QAccessible>
#include <QHash>
#include <algorithm>

namespace {
constexpr double kPartGap = 4;

QFont labelFont(double size, int weight)
{
    static QHash<QPair<double, int>, QFont> cache;
    const auto key = qMakePair(size, weight);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QFont font;
    font.setFamilies(AppTheme::fontFamilies());
    AppTextStyle::setPixelSizeF(font, size);
    font.setWeight(QFont::Weight(weight));
    return *cache.insert(key, font);
}
} // namespace

InfoChipItem::InfoChipItem(QQuickItem *parent) : KitCardItem(parent)
{
    setScaleDown(0.95);
    m_borderRadius = 999;
    m_iconSize = 12;
}

InfoChipItem::~InfoChipItem()
{
    // The parts are torn down after this item and must not lay it out any more.
    for (QMetaObject::Connection *c : {m_labelSize, m_leadingSize, m_trailingSize}) {
        QObject::disconnect(c[0]);
        QObject::disconnect(c[1]);
    }
}

void InfoChipItem::computeColours(const AppColors &palette)
{
    CardColors::Chip in;
    in.background = CardColors::colorFrom(m_backgroundColor);
    in.hoverBackground = CardColors::colorFrom(m_hoverBackgroundColor);
    in.text = CardColors::colorFrom(m_textColor);
    in.hoverText = CardColors::colorFrom(m_hoverTextColor);
    in.icon = CardColors::colorFrom(m_iconColor);
    in.hoverIcon = CardColors::colorFrom(m_hoverIconColor);
    m_shownBackground = CardColors::chipBackground(palette, in, m_highlighted);
    m_shownTextColor = CardColors::chipText(palette, in, m_highlighted);
    m_shownIconColor = CardColors::chipIcon(palette, in, m_highlighted);
}

KitCardItem::AccessibleText InfoChipItem::accessibleText() const
{
    // A button's tooltip says what it does; otherwise the label is what there is to read.
    return {hasTap() ? QAccessible::Button : QAccessible::StaticText,
            hasTap() && !m_tooltip.isEmpty() ? m_tooltip : m_label, std::nullopt};
}

void InfoChipItem::adoptPart(const QString &name, QQuickItem *part)
{
    if (name == QLatin1String("label"))
        m_labelItem = part;
}

// Follows a part's size so the chip lays itself out again when it changes.
void InfoChipItem::adopt(QQuickItem *view, QMetaObject::Connection connections[2])
{
    QObject::disconnect(connections[0]);
    QObject::disconnect(connections[1]);
    if (!view)
        return;
    if (view->parentItem() != this)
        view->setParentItem(this);
    const bool label = view == m_labelItem;
    connections[0] = connect(view, label ? &QQuickItem::implicitWidthChanged : &QQuickItem::widthChanged, this,
                             &InfoChipItem::layout);
    connections[1] = connect(view, label ? &QQuickItem::implicitHeightChanged : &QQuickItem::heightChanged, this,
                             &InfoChipItem::layout);
}

void InfoChipItem::applyExtra()
{
    if (m_labelItem) {
        const QFont font = labelFont(m_fontSize, m_fontWeight);
        if (font != m_font) {
            m_font = font;
            m_labelItem->setProperty("font", font);
        }
        m_labelItem->setProperty("text", m_label);
        m_labelItem->setVisible(!m_label.isEmpty());
        setPartColor(m_labelItem, m_shownTextColor, m_textTween);
        if (!m_labelSize[0])
            adopt(m_labelItem, m_labelSize);
    }
    if (m_leading && m_leading->parentItem() != this)
        adopt(m_leading, m_leadingSize);
    if (m_trailing && m_trailing->parentItem() != this)
        adopt(m_trailing, m_trailingSize);
}

void InfoChipItem::layout()
{
    if (m_laying || !complete())
        return;
    m_laying = true;
    QQuickItem *lead = m_leading ? m_leading.data() : iconPart();
    QQuickItem *label = m_labelItem && !m_label.isEmpty() ? m_labelItem.data() : nullptr;
    QQuickItem *trail = m_trailing;
    double natural = 0;
    if (label) {
        natural = label->implicitWidth();
        if (m_maxLabelWidth >= 0)
            natural = std::min(natural, m_maxLabelWidth);
    }
    const int parts = (lead ? 1 : 0) + (label ? 1 : 0) + (trail ? 1 : 0);
    const double contentWidth = (lead ? lead->width() : 0) + natural + (trail ? trail->width() : 0)
        + kPartGap * std::max(0, parts - 1);
    double contentHeight = 0;
    for (QQuickItem *part : {lead, trail})
        if (part)
            contentHeight = std::max(contentHeight, part->height());
    if (label)
        contentHeight = std::max(contentHeight, label->implicitHeight());
    setImplicitSize(contentWidth + 2 * m_horizontalPadding, contentHeight + 2 * m_verticalPadding);

    if (m_background) {
        m_background->setPosition(QPointF(0, 0));
        m_background->setSize(size());
    }
    // The label gives up what the chip lacks, cut with an ellipsis.
    const double labelWidth = label ? std::max(0.0, std::min(natural, width() - (implicitWidth() - natural))) : 0;
    double x = m_horizontalPadding;
    auto place = [&](QQuickItem *part, double w, double h) {
        part->setPosition(QPointF(x, (height() - h) / 2));
        x += w + kPartGap;
    };
    if (lead)
        place(lead, lead->width(), lead->height());
    if (label) {
        // A width of its own and an ellipsis only when it must be cut: a text with either
        // lays itself out twice.
        const bool cut = labelWidth < label->implicitWidth() - 0.01;
        label->setProperty("elide", cut ? Qt::ElideRight : Qt::ElideNone);
        if (cut)
            label->setWidth(labelWidth);
        else
            label->resetWidth();
        label->resetHeight();
        place(label, labelWidth, label->implicitHeight());
    }
    if (trail)
        place(trail, trail->width(), trail->height());
    m_laying = false;
}
