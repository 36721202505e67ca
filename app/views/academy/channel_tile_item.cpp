#include "views/academy/channel_tile_item.h"
#include "views/common/owned_quick_part.h"

#include "config/app_colors.h"
#include "config/app_icons.h"
#include "config/app_text_style.h"
#include "config/app_theme.h"
#include "config/motion_policy.h"
#include "config/theme.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"
#include "utils/channel_icons.h"
#include "views/academy/channel_tile_face.h"
#include "views/academy/channel_tile_helper.h"
#include "views/common/painted_sprite_cache.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kTilePadding = 12;
constexpr double kTileIconSize = 20;
constexpr double kTileGap = 8;
constexpr double kTileMarkSpacing = 4;
constexpr double kTileGlyphSize = 14;
constexpr double kTilePillHeight = 18;
constexpr double kTileGearSize = 16;
constexpr double kTileDotSize = 8;
constexpr double kTileRadius = 12;
constexpr int kTileBlendMs = 150;

// A font of the row: the kit's interface font (no family), the application's own (what a plain
// Text shows) or an icon font. A new font finds its glyph engine through the font database on
// first use, which costs more than the row's own work, so each one is made once and shared.
enum class TileFontKind { Interface, Application, Icon };

QFont tileFont(TileFontKind kind, const QString &family, double pixelSize, int weight)
{
    struct Made {
        TileFontKind kind;
        QString family;
        double size;
        int weight;
        QFont font;
    };
    static QList<Made> made;
    for (const Made &m : std::as_const(made)) {
        if (m.size == pixelSize && m.weight == weight && m.kind == kind && m.family == family)
            return m.font;
    }
    QFont font;
    if (kind == TileFontKind::Interface) {
        AppTextStyle style;
        style.families = AppTheme::fontFamilies();
        style.size = pixelSize;
        style.weight = weight;
        font = style.toFont();
    } else {
        font = kind == TileFontKind::Icon ? QFont(family) : QFont();
        AppTextStyle::setPixelSizeF(font, pixelSize);
        font.setWeight(QFont::Weight(weight));
    }
    if (made.size() >= 32)
        made.removeFirst();
    made.append({kind, family, pixelSize, weight, font});
    return font;
}

QFont tileInterfaceFont(double pixelSize, int weight)
{
    return tileFont(TileFontKind::Interface, QString(), pixelSize, weight);
}

QFont tileBadgeFont(double pixelSize, int weight)
{
    return tileFont(TileFontKind::Application, QString(), pixelSize, weight);
}

QFont tileGlyphFont(const QString &family, double pixelSize)
{
    return tileFont(TileFontKind::Icon, family, pixelSize, QFont::Normal);
}

// A text line's height as a Text item lays it out: whole pixels, rounded up.
double tileLineHeight(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return std::ceil(metrics.ascent() + metrics.descent());
}

// One line centred in a box, placed as a centred Text item places it.
void drawTileCentred(QPainter &painter, const QRectF &box, const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    const double x = box.left() + (box.width() - metrics.horizontalAdvance(text)) / 2;
    const double top = box.top() + (box.height() - tileLineHeight(font)) / 2;
    painter.setFont(font);
    painter.drawText(QPointF(x, top + metrics.ascent()), text);
}

// Lays out one line of plain text once (shaped, kept for painting); its width.
double layOutTileLine(QTextLayout &layout, const QString &text, const QFont &font)
{
    layout.clearLayout();
    layout.setText(text);
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setNumColumns(int(text.size()));
    layout.endLayout();
    return line.isValid() ? line.naturalTextWidth() : 0;
}

// What a sprite of a row shows: a filled shape (radius < 0: a circle; no fill: none) with a
// glyph (and its duotone layer) and a text side by side, centred.
struct TileSpriteKey {
    QRgba64 fill{};
    QRgba64 ink{};
    QRgba64 backInk{};
    double radius = 0;
    QString glyph;
    QString glyphFamily;
    QString backGlyph;
    QString backFamily;
    double glyphSize = 0;
    QFont font;
    QString text;
    bool operator==(const TileSpriteKey &o) const
    {
        return fill == o.fill && ink == o.ink && backInk == o.backInk && radius == o.radius && glyph == o.glyph
            && glyphFamily == o.glyphFamily && backGlyph == o.backGlyph && backFamily == o.backFamily
            && glyphSize == o.glyphSize && text == o.text && font == o.font;
    }
};

size_t qHash(const TileSpriteKey &k, size_t seed = 0)
{
    return qHashMulti(seed, quint64(k.fill), quint64(k.ink), quint64(k.backInk), k.radius, k.glyph, k.backGlyph,
                      k.glyphSize, k.text);
}

PaintedSpriteCache<TileSpriteKey> &tileSprites()
{
    static PaintedSpriteCache<TileSpriteKey> sprites;
    return sprites;
}

void drawTileSprite(QPainter &painter, const QRectF &box, const TileSpriteKey &k)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor fill = QColor::fromRgba64(k.fill);
    if (fill.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        if (k.radius < 0)
            painter.drawEllipse(box);
        else
            painter.drawRoundedRect(box, k.radius, k.radius);
    }
    const double textWidth = k.text.isEmpty() ? 0 : QFontMetricsF(k.font).horizontalAdvance(k.text);
    const bool both = !k.glyph.isEmpty() && !k.text.isEmpty();
    const double rowWidth = (k.glyph.isEmpty() ? 0 : k.glyphSize) + (both ? 3 : 0) + textWidth;
    double x = box.left() + (box.width() - rowWidth) / 2;
    if (!k.glyph.isEmpty()) {
        const QRectF glyphBox(k.text.isEmpty() ? box.left() + (box.width() - k.glyphSize) / 2 : x,
                              box.top() + (box.height() - k.glyphSize) / 2, k.glyphSize, k.glyphSize);
        if (!k.backGlyph.isEmpty()) {
            painter.setPen(QColor::fromRgba64(k.backInk));
            drawTileCentred(painter, glyphBox, tileGlyphFont(k.backFamily, k.glyphSize), k.backGlyph);
        }
        painter.setPen(QColor::fromRgba64(k.ink));
        drawTileCentred(painter, glyphBox, tileGlyphFont(k.glyphFamily, k.glyphSize), k.glyph);
        x += k.glyphSize + (both ? 3 : 0);
    }
    if (!k.text.isEmpty()) {
        painter.setPen(QColor::fromRgba64(k.ink));
        drawTileCentred(painter, QRectF(k.glyph.isEmpty() ? box.left() : x, box.top(), k.glyph.isEmpty() ? box.width() : textWidth, box.height()),
                        k.font, k.text);
    }
}

void drawSprite(QPainter *painter, const QRectF &rect, const TileSpriteKey &key, double ratio)
{
    painter->drawImage(rect.topLeft(), tileSprites().sprite(key, rect.size(), ratio, [&](QPainter &p, const QRectF &box) {
        drawTileSprite(p, box, key);
    }));
}

// A glyph of the icon set in its size and colour, with its duotone layer when it has one.
TileSpriteKey glyphSprite(const AppIconData &icon, const QColor &ink, double size)
{
    const AppIconLayers layers = AppIcons::resolve(icon, std::nullopt, std::nullopt);
    TileSpriteKey key;
    key.ink = ink.rgba64();
    key.glyph = layers.glyph.text();
    key.glyphFamily = layers.glyph.fontFamily;
    key.glyphSize = size;
    if (layers.background.isValid()) {
        const Theme &theme = Theme::instance();
        key.backGlyph = layers.background.text();
        key.backFamily = layers.background.fontFamily;
        key.backInk = AppIcons::duotoneBackgroundColor(QColor(), ink, theme.palette().primary, std::nullopt, theme.isLight()).rgba64();
    }
    return key;
}

TileSpriteKey pillSprite(const QColor &fill, const QColor &ink, const QFont &font, const QString &text)
{
    TileSpriteKey key;
    key.fill = fill.rgba64();
    key.ink = ink.rgba64();
    key.radius = kTilePillHeight / 2;
    key.font = font;
    key.text = text;
    return key;
}

// The tooltip of a mark, compiled once per engine and made only when one is shown: an anchor
// over the mark that the kit's tooltip centres itself above.
QQmlComponent *tileTooltipComponent(QQmlEngine *engine)
{
    static QHash<QQmlEngine *, QPointer<QQmlComponent>> cache;
    QPointer<QQmlComponent> &component = cache[engine];
    if (!component) {
        component = new QQmlComponent(engine, engine);
        component->setData("import QtQuick\nimport Korvel\nItem { objectName: \"channelTileTooltip\"; property alias text: tip.text\n"
                           "PlainTextToolTip { id: tip; visible: parent.visible && text !== \"\" } }",
                           QUrl(QStringLiteral("qrc:/qt/qml/Korvel/channel_tile_tooltip.qml")));
    }
    return component;
}

QEasingCurve tileBlendCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.2, 0.8), QPointF(0.2, 1.0), QPointF(1, 1));
    return curve;
}
} // namespace

ChannelTileItem::ChannelTileItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
    connect(this, &ChannelTileItem::inputsChanged, this, &ChannelTileItem::refresh);
    connect(&Theme::instance(), &Theme::themeChanged, this, &ChannelTileItem::refresh);
    connect(L10n::instance(), &L10n::languageChanged, this, &ChannelTileItem::refresh);
}

ChannelTileItem::~ChannelTileItem() = default;

double ChannelTileItem::pixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

ChannelTileStyle::Inputs ChannelTileItem::inputs() const
{
    ChannelTileStyle::Inputs in;
    in.type = m_channelType;
    in.topic = m_topic;
    in.liveEventTitle = m_liveEventTitle;
    in.isPrivate = m_isPrivate;
    in.groupId = m_groupId.toLongLong();
    in.groupName = m_groupName;
    in.userLimit = m_userLimit;
    in.selected = m_isSelected;
    in.unreadCount = m_unreadCount;
    in.hasEditAction = m_canEdit;
    in.voiceParticipantCount = m_voiceParticipantCount;
    in.inThisVoiceRoom = m_isActiveVoiceChannel;
    in.isMobile = m_isMobile;
    in.categoryIsPrivate = m_categoryIsPrivate;
    in.categoryName = m_categoryName;
    in.onboardingTarget = m_hasPendingOnboardingTask;
    in.rulesChannel = m_isRulesChannel;
    if (!m_groupColor.isEmpty() && QColor(m_groupColor).isValid())
        in.groupColor = QColor(m_groupColor);
    in.inOwnGroupCategory = m_inOwnedGroup;
    in.assignmentsChannel = m_isAssignmentsChannel;
    in.groupRole = ChannelTileHelper::roleFromText(m_groupRole);
    in.pendingAssignments = m_pendingAssignmentCount;
    in.hovered = m_isHovered;
    in.focused = hasActiveFocus();
    return in;
}

QVariantMap ChannelTileItem::look() const
{
    return ChannelTileHelper::lookOf(inputs());
}

bool ChannelTileItem::showsStatusRow() const
{
    return !m_style.showsGear
        && (m_style.showsGroupChip || m_style.lock != ChannelTileStyle::LockText::None
            || m_style.voiceChip != ChannelTileStyle::VoiceChip::None || !m_style.pendingText.isEmpty());
}

void ChannelTileItem::componentComplete()
{
    QQuickItem::componentComplete();
    for (QQuickItem *child : childItems()) {
        if (child->objectName() == QLatin1StringView("channelTilePress"))
            m_press = child;
        else if (child->objectName() == QLatin1StringView("channelTileMenuArea"))
            m_menuArea = child;
    }
    if (m_press) {
        for (QQuickItem *child : m_press->childItems()) {
            if (child->objectName() == QLatin1StringView("channelTilePill"))
                m_pill = child;
            else if (child->objectName() == QLatin1StringView("channelTileGear"))
                m_gear = child;
        }
        m_press->setY(2);
    }
    QQuickItem *host = m_press ? m_press.data() : this;
    m_face = new ChannelTileFace(host, [this](QPainter *p, const QRectF &) {
        paintLead(p);
        paintTrail(p);
    });
    m_face->setObjectName(QStringLiteral("channelTileFace"));
    refresh();
}

void ChannelTileItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (isComponentComplete() && newGeometry.size() != oldGeometry.size())
        layout();
}

void ChannelTileItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemActiveFocusHasChanged)
        emit inputsChanged();
}

void ChannelTileItem::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (!m_isMobile && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        emit tapped();
        event->accept();
        return;
    }
    QQuickItem::keyPressEvent(event);
}

void ChannelTileItem::refresh()
{
    if (!isComponentComplete())
        return;
    const AppColors &c = Theme::instance().palette();
    const ChannelTileStyle::Inputs in = inputs();
    const ChannelTileStyle before = m_style;
    m_style = ChannelTileStyle::of(in, c);
    const QColor tintSource = in.groupColor ? *in.groupColor : c.accent;
    m_pendingTint = c.tintedSurface(tintSource, c.sidebarBg, {std::nullopt, 0.16, 0.24});

    m_nameFont = tileInterfaceFont(m_isMobile ? 15 : 14, m_style.nameBold ? QFont::DemiBold : QFont::Medium);
    m_secondFont = tileInterfaceFont(11, QFont::Normal);
    // Laid out once here; painting draws the glyphs found.
    m_nameWidth = layOutTileLine(m_nameText, m_channelName, m_nameFont);
    m_nameHeight = tileLineHeight(m_nameFont);
    m_secondWidth = 0;
    m_secondHeight = 0;
    if (!m_style.secondLine.isEmpty()) {
        m_secondWidth = layOutTileLine(m_secondText, m_style.secondLine, m_secondFont);
        m_secondHeight = tileLineHeight(m_secondFont);
    }

    setBackground(m_style.background, m_shown && !m_isMobile && !MotionPolicy::reduceMotion());
    m_shown = true;
    // A new implicit height lays the row out through the geometry change; else it is laid out here.
    m_laidOut = false;
    setImplicitHeight(std::max(m_isMobile ? 44.0 : 0.0, contentHeight() + 2 * kTileGap) + 4);
    if (!m_laidOut)
        layout();
    // "channelTile_" and the id, unless the row was given a name of its own.
    if (objectName().isEmpty() || objectName() == m_ownObjectName) {
        m_ownObjectName = QStringLiteral("channelTile_") + m_channelId;
        setObjectName(m_ownObjectName);
    }
    setActiveFocusOnTab(!m_isMobile);
    const bool pillSelected = m_style.rowSelected || m_isActiveVoiceChannel;
    if (m_pill && (!m_pillTold || pillSelected != m_pillSelected || before.emphasized != m_style.emphasized
                   || before.hasUnread != m_style.hasUnread || before.pillColor != m_style.pillColor || m_isMobile != m_pillMobile)) {
        // Only what differs from the pill's own defaults is told at first.
        if (m_pillTold || pillSelected)
            m_pill->setProperty("isSelected", pillSelected);
        if (m_pillTold || m_style.emphasized)
            m_pill->setProperty("isHovered", m_style.emphasized);
        if (m_pillTold || m_style.hasUnread)
            m_pill->setProperty("hasUnread", m_style.hasUnread);
        if (m_pillTold || m_style.pillColor)
            m_pill->setProperty("color", pillColor());
        if (m_pillTold || m_isMobile)
            m_pill->setProperty("selectedHeight", m_isMobile ? QVariant(20.0) : QVariant());
        m_pillTold = true;
        m_pillSelected = pillSelected;
        m_pillMobile = m_isMobile;
    }
    if (before.rowSelected != m_style.rowSelected || before.emphasized != m_style.emphasized
        || before.hasUnread != m_style.hasUnread || before.pillColor != m_style.pillColor)
        emit pillChanged();
    if (before.showsGear != m_style.showsGear) {
        if (m_gear)
            m_gear->setProperty("active", m_style.showsGear);
        emit gearChanged();
    }
    emit appearanceChanged();
}

double ChannelTileItem::contentHeight() const
{
    const double block = m_nameHeight + (m_style.secondLine.isEmpty() ? 0 : 2 + m_secondHeight);
    double marks = 0;
    if (!m_style.unreadText.isEmpty() || (showsStatusRow() && (!m_style.pendingText.isEmpty() || m_style.voiceChip != ChannelTileStyle::VoiceChip::None)))
        marks = kTilePillHeight;
    else if (m_style.showsGear)
        marks = kTileGearSize;
    else if (showsStatusRow())
        marks = kTileGlyphSize;
    else if (m_style.showsOnboardingDot)
        marks = kTileDotSize;
    return std::max({kTileIconSize, block, marks});
}

void ChannelTileItem::layout()
{
    if (!m_face)
        return;
    m_laidOut = true;
    const double pressWidth = width();
    const double pressHeight = std::max(0.0, height() - 4);
    const double centre = pressHeight / 2;
    const double contentRight = pressWidth - kTilePadding;

    // The trailing marks right to left: unread badge, onboarding dot, gear, then the status row.
    m_marks.clear();
    double right = contentRight;
    auto place = [&](Mark mark, double w, double h) {
        m_marks.prepend({mark, QRectF(right - w, centre - h / 2, w, h)});
        right -= w + kTileMarkSpacing;
    };
    if (!m_style.unreadText.isEmpty()) {
        const double w = QFontMetricsF(tileBadgeFont(10, QFont::Bold)).horizontalAdvance(m_style.unreadText) + 10;
        place(Mark::Unread, std::max(kTilePillHeight, w), kTilePillHeight);
    }
    if (m_style.showsOnboardingDot)
        place(Mark::Dot, kTileDotSize, kTileDotSize);
    if (m_style.showsGear)
        place(Mark::Gear, kTileGearSize, kTileGearSize);
    if (showsStatusRow()) {
        if (!m_style.pendingText.isEmpty()) {
            const double w = QFontMetricsF(tileBadgeFont(10, QFont::ExtraBold)).horizontalAdvance(m_style.pendingText) + 10;
            place(Mark::Pending, std::max(kTilePillHeight, w), kTilePillHeight);
        }
        if (m_style.voiceChip != ChannelTileStyle::VoiceChip::None) {
            const bool empty = m_style.voiceChip == ChannelTileStyle::VoiceChip::Empty;
            const QFont font = empty ? tileBadgeFont(9.5, QFont::DemiBold) : tileBadgeFont(10, QFont::Bold);
            const double text = QFontMetricsF(font).horizontalAdvance(m_style.voiceChipText);
            const double glyph = m_style.voiceChipGlyph > 0 ? kTileGlyphSize + 3 : 0;
            place(Mark::Voice, glyph + text + 12, kTilePillHeight);
        }
        if (m_style.lock != ChannelTileStyle::LockText::None)
            place(Mark::Lock, kTileGlyphSize, kTileGlyphSize);
        if (m_style.showsGroupChip)
            place(Mark::Group, kTileGlyphSize, kTileGlyphSize);
    }
    const double trailingWidth = m_marks.isEmpty() ? 0 : contentRight - m_marks.first().rect.left();

    const QRectF gearBefore = m_gearRect;
    m_gearRect = QRectF();
    for (const Placed &placed : std::as_const(m_marks)) {
        if (placed.mark == Mark::Gear)
            m_gearRect = placed.rect;
    }
    if (m_gearRect != gearBefore) {
        if (m_gear)
            m_gear->setPosition(m_gearRect.topLeft());
        emit gearChanged();
    }
    if (m_press)
        m_press->setSize(QSizeF(pressWidth, pressHeight));
    if (m_pill)
        m_pill->setHeight(pressHeight);
    if (m_menuArea)
        m_menuArea->setSize(size());
    m_iconRect = QRectF(kTilePadding, centre - kTileIconSize / 2, kTileIconSize, kTileIconSize);
    const double textLeft = m_iconRect.right() + kTileGap;
    const double textWidth = std::max(0.0, pressWidth - 2 * kTilePadding - kTileIconSize - trailingWidth - 2 * kTileGap);
    const bool second = !m_style.secondLine.isEmpty();
    const double blockHeight = m_nameHeight + (second ? 2 + m_secondHeight : 0);
    const double top = centre - blockHeight / 2;
    m_nameRect = QRectF(textLeft, top, textWidth, m_nameHeight);
    m_secondRect = second ? QRectF(textLeft, top + m_nameHeight + 2, textWidth, m_secondHeight) : QRectF();


    // The face covers the icon, the names as far as they reach and the marks; the back covers
    // the row while it has a colour.
    constexpr double kInkMargin = 2;
    QRectF face = m_iconRect;
    face |= QRectF(textLeft, top, std::min(std::max(m_nameWidth, m_secondWidth), textWidth), blockHeight)
                .adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
    for (const Placed &placed : std::as_const(m_marks)) {
        if (placed.mark != Mark::Gear)
            face |= placed.rect;
    }
    face = QRectF(face.toAlignedRect()) & QRectF(0, 0, pressWidth, pressHeight);
    m_face->setPosition(face.topLeft());
    m_face->setSize(face.size());
    m_face->update();
    if (m_back) {
        m_back->setSize(QSizeF(pressWidth, pressHeight));
        m_back->update();
    }
}

void ChannelTileItem::setBackground(const QColor &color, bool animate)
{
    if (color == m_backgroundTo && (animate || !m_backgroundAnimation || m_backgroundAnimation->state() != QAbstractAnimation::Running))
        return;
    m_backgroundTo = color;
    if (color.alpha() > 0 && !m_back) {
        m_back = new ChannelTileFace(m_face->parentItem(), [this](QPainter *p, const QRectF &) { paintBack(p); });
        m_back->setObjectName(QStringLiteral("channelTileBackground"));
        // Beneath the selection pill and the faces.
        if (const QList<QQuickItem *> siblings = m_back->parentItem()->childItems(); !siblings.isEmpty())
            m_back->stackBefore(siblings.first());
        m_back->setSize(QSizeF(width(), std::max(0.0, height() - 4)));
    }
    if (!animate) {
        if (m_backgroundAnimation)
            m_backgroundAnimation->stop();
        m_background = color;
    } else {
        if (!m_backgroundAnimation) {
            m_backgroundAnimation = new QVariantAnimation(this);
            m_backgroundAnimation->setEasingCurve(tileBlendCurve());
            connect(m_backgroundAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &) {
                const double t = m_backgroundAnimation->currentValue().toDouble();
                const QColor a = m_backgroundFrom;
                const QColor b = m_backgroundTo;
                // Each channel blended on its own, as a QML colour animation does.
                m_background = QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                                                a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
                if (m_back) {
                    m_back->setVisible(m_background.alpha() > 0);
                    m_back->update();
                }
            });
            connect(m_backgroundAnimation, &QVariantAnimation::finished, this, [this] {
                m_background = m_backgroundTo;
                if (m_back)
                    m_back->setVisible(m_background.alpha() > 0);
                emit appearanceChanged();
            });
        }
        m_backgroundAnimation->stop();
        m_backgroundFrom = m_background;
        m_backgroundAnimation->setDuration(kTileBlendMs);
        m_backgroundAnimation->setStartValue(0.0);
        m_backgroundAnimation->setEndValue(1.0);
        m_backgroundAnimation->start();
    }
    if (m_back) {
        m_back->setVisible(m_background.alpha() > 0 || animate);
        m_back->update();
    }
}

void ChannelTileItem::paintBack(QPainter *painter)
{
    if (m_background.alpha() == 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_background);
    painter->drawRoundedRect(QRectF(0, 0, width(), std::max(0.0, height() - 4)), kTileRadius, kTileRadius);
}

void ChannelTileItem::paintLead(QPainter *painter)
{
    const double ratio = pixelRatio();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    drawSprite(painter, m_iconRect, glyphSprite(m_style.icon, m_style.iconColor, kTileIconSize), ratio);

    // Plain text on one line each; a text that plainly fits is drawn as laid out.
    auto drawLine = [&](const QTextLayout &text, double width, const QString &plain, const QFont &font, const QColor &color,
                        const QRectF &rect) {
        painter->setFont(font);
        painter->setPen(color);
        if (width + 1 < rect.width()) {
            text.draw(painter, rect.topLeft());
            return;
        }
        const QFontMetricsF metrics(font);
        painter->drawText(QPointF(rect.left(), rect.top() + metrics.ascent()), metrics.elidedText(plain, Qt::ElideRight, rect.width()));
    };
    drawLine(m_nameText, m_nameWidth, m_channelName, m_nameFont, m_style.nameColor, m_nameRect);
    if (!m_style.secondLine.isEmpty())
        drawLine(m_secondText, m_secondWidth, m_style.secondLine, m_secondFont, Theme::instance().palette().textMuted, m_secondRect);
}

void ChannelTileItem::paintTrail(QPainter *painter)
{
    const AppColors &c = Theme::instance().palette();
    const double ratio = pixelRatio();
    for (const Placed &placed : std::as_const(m_marks)) {
        switch (placed.mark) {
        case Mark::Group:
            drawSprite(painter, placed.rect, glyphSprite(AppIconData::fromCodePoint(ChannelTileStyle::kGroupGlyph), c.iconMuted, kTileGlyphSize), ratio);
            break;
        case Mark::Lock:
            drawSprite(painter, placed.rect, glyphSprite(AppIconData::fromCodePoint(ChannelTileStyle::kLockGlyph), c.iconMuted, kTileGlyphSize), ratio);
            break;
        case Mark::Voice: {
            const bool full = m_style.voiceChip == ChannelTileStyle::VoiceChip::Full;
            const bool empty = m_style.voiceChip == ChannelTileStyle::VoiceChip::Empty;
            const QColor fill = full ? c.errorSurface() : empty ? c.chipBg : c.voiceActiveBg;
            const QColor ink = full ? c.onErrorSurface() : empty ? c.textMuted : c.voiceActiveText;
            TileSpriteKey key = m_style.voiceChipGlyph > 0
                ? glyphSprite(AppIconData::fromCodePoint(m_style.voiceChipGlyph), ink, kTileGlyphSize)
                : TileSpriteKey{};
            key.fill = fill.rgba64();
            key.ink = ink.rgba64();
            key.radius = kTilePillHeight / 2;
            key.font = empty ? tileBadgeFont(9.5, QFont::DemiBold) : tileBadgeFont(10, QFont::Bold);
            key.text = m_style.voiceChipText;
            drawSprite(painter, placed.rect, key, ratio);
            break;
        }
        case Mark::Pending:
            drawSprite(painter, placed.rect,
                       pillSprite(m_pendingTint, AppColors::foregroundOn(m_pendingTint), tileBadgeFont(10, QFont::ExtraBold), m_style.pendingText),
                       ratio);
            break;
        case Mark::Dot: {
            TileSpriteKey key;
            key.fill = c.accent.rgba64();
            key.radius = -1;
            drawSprite(painter, placed.rect, key, ratio);
            break;
        }
        case Mark::Gear:
            break; // the QML file's interactive gear
        case Mark::Unread:
            drawSprite(painter, placed.rect, pillSprite(c.mentionBadgeBg, c.mentionBadgeText, tileBadgeFont(10, QFont::Bold), m_style.unreadText),
                       ratio);
            break;
        }
    }
}

QString ChannelTileItem::tooltipOf(Mark mark) const
{
    const AppLocalizations l10n = AppLocalizations::current();
    switch (mark) {
    case Mark::Group:
        return l10n.channelBoundToGroup(m_groupName);
    case Mark::Lock:
        return m_style.lock == ChannelTileStyle::LockText::Inherited ? l10n.inheritedFromCategoryTitle(m_categoryName)
                                                                    : l10n.privateChannel();
    case Mark::Pending:
        return l10n.forumAssignmentPendingBadgeTooltip(m_pendingAssignmentCount);
    case Mark::Dot:
        return l10n.onboardingTargetChannelTooltip();
    case Mark::Voice:
    case Mark::Gear:
    case Mark::Unread:
        break;
    }
    return {};
}

QString ChannelTileItem::tooltipAt(const QPointF &point) const
{
    if (m_isMobile)
        return {};
    const QPointF at = point - QPointF(0, 2); // the press area sits 2 pixels down
    if (m_style.usesRoleIcon && m_iconRect.contains(at))
        return groupChannelRoleLabel(AppLocalizations::current(), *m_style.effectiveRole);
    for (const Placed &placed : m_marks) {
        if (placed.rect.contains(at))
            return tooltipOf(placed.mark);
    }
    return {};
}

void ChannelTileItem::pointAt(const QPointF &point)
{
    const QString text = tooltipAt(point);
    QRectF rect;
    if (!text.isEmpty()) {
        const QPointF at = point - QPointF(0, 2);
        rect = m_iconRect.contains(at) ? m_iconRect : QRectF();
        for (const Placed &placed : std::as_const(m_marks)) {
            if (placed.rect.contains(at))
                rect = placed.rect;
        }
        rect.translate(0, 2);
    }
    if (text != m_tooltipText || rect != m_tooltipRect)
        showTooltip(rect, text);
}

void ChannelTileItem::showTooltip(const QRectF &rect, const QString &text)
{
    m_tooltipRect = rect;
    if (!text.isEmpty() && !m_tooltip) {
        QObject *made = makeOwnedQuickPart(this, tileTooltipComponent);
        m_tooltip = qobject_cast<QQuickItem *>(made);
        if (!m_tooltip)
            delete made;
    }
    if (m_tooltip) {
        if (!text.isEmpty()) {
            m_tooltip->setPosition(rect.topLeft());
            m_tooltip->setSize(rect.size());
        }
        m_tooltip->setProperty("text", text);
        m_tooltip->setVisible(!text.isEmpty());
    }
    if (text != m_tooltipText) {
        m_tooltipText = text;
        emit tooltipChanged();
    }
}
