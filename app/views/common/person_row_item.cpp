#include "views/common/person_row_item.h"
#include "views/common/owned_quick_part.h"

#include "config/app_colors.h"
#include "config/app_icons.h"
#include "config/app_text_style.h"
#include "config/theme.h"
#include "l10n/app_localizations.h"
#include "models/role.h"
#include "models/user.h"
#include "views/common/accent_name_rules.h"
#include "views/common/avatar_rules.h"
#include "views/common/badge_rules.h"
#include "views/common/painted_sprite_cache.h"
#include "views/common/person_row_face.h"
#include "views/common/rounded_picture.h"
#include "views/common/status_dot_item.h"
#include "services/app_image_cache.h"
#include "services/app_image_loader.h"

#include <QCoroTask>
#include <QFontMetricsF>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QHash>
#include <QMetaMethod>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <algorithm>

namespace {
constexpr double kPersonRowNameBadgeGap = 4;
constexpr double kPersonRowBadgeSpacing = 4;
constexpr double kPersonRowNameSize = 14;
constexpr char32_t kPersonRowDeletedGlyph = 0xE4CE;
constexpr char32_t kPersonRowBrokenGlyph = 0xE40A;

// The tooltip of a badge, compiled once per engine and made only when one is shown: an anchor
// over the badge that the kit's tooltip centres itself above.
QQmlComponent *personRowTooltipComponent(QQmlEngine *engine)
{
    static QHash<QQmlEngine *, QPointer<QQmlComponent>> cache;
    QPointer<QQmlComponent> &component = cache[engine];
    if (!component) {
        component = new QQmlComponent(engine, engine);
        component->setData("import QtQuick\nimport Korvel\nItem { objectName: \"badgeTooltip\"; property alias text: tip.text\n"
                           "PlainTextToolTip { id: tip; visible: parent.visible && text !== \"\" } }",
                           QUrl(QStringLiteral("qrc:/qt/qml/Korvel/person_row_tooltip.qml")));
    }
    return component;
}

QCoro::Task<void> personRowLoad(QPointer<PersonRowItem> row, QString url, QSize size,
                                std::function<void(PersonRowItem *, const QImage &)> done)
{
    const QImage image = co_await AppImageLoader::load(url, size);
    if (row)
        done(row, image);
}

QString personRoleField(const QVariant &role, const char *field)
{
    if (role.metaType() == QMetaType::fromType<Role>()) {
        const Role r = role.value<Role>();
        const QMetaProperty property = Role::staticMetaObject.property(Role::staticMetaObject.indexOfProperty(field));
        return property.readOnGadget(&r).toString();
    }
    return role.toMap().value(QString::fromLatin1(field)).toString();
}

double personRowDevicePixelRatio(const QQuickItem *item)
{
    return item->window() ? item->window()->effectiveDevicePixelRatio() : 1.0;
}

// A font of the row made from `base`. A new font finds its glyph engine through the font
// database on first use, which costs more than the row's own work, so each size and weight is
// made once and shared (copies share the engine found).
QFont personRowFont(const QFont &base, double pixelSize, QFont::Weight weight)
{
    struct Made {
        QFont base;
        double size;
        QFont::Weight weight;
        QFont font;
    };
    static QList<Made> made;
    for (const Made &m : std::as_const(made)) {
        if (m.size == pixelSize && m.weight == weight && m.base == base)
            return m.font;
    }
    QFont font = base;
    AppTextStyle::setPixelSizeF(font, pixelSize);
    font.setWeight(weight);
    if (made.size() >= 32)
        made.removeFirst();
    made.append({base, pixelSize, weight, font});
    return font;
}

// A role badge's colours on the raised surface. A list shows the same few roles in row after
// row, and each colour here costs several contrast searches, so they are kept per role colour
// and palette (what the tints read of it: primary, accent, light or dark).
struct PersonRowBadgeColors {
    QColor fill;
    QColor ink;
    QColor loadingFill;
};

struct PersonRowBadgeColorKey {
    QRgba64 role;
    QRgba64 surface;
    QRgba64 primary;
    QRgba64 accent;
    bool light;
    bool operator==(const PersonRowBadgeColorKey &o) const
    {
        return role == o.role && surface == o.surface && primary == o.primary && accent == o.accent && light == o.light;
    }
};

size_t qHash(const PersonRowBadgeColorKey &key, size_t seed = 0)
{
    return qHashMulti(seed, quint64(key.role), quint64(key.surface), quint64(key.primary), quint64(key.accent), key.light);
}

PersonRowBadgeColors personRowBadgeColors(const AppColors &palette, bool light, const QColor &role, const QColor &surface)
{
    static QHash<PersonRowBadgeColorKey, PersonRowBadgeColors> known;
    const PersonRowBadgeColorKey key{role.rgba64(), surface.rgba64(), palette.primary.rgba64(), palette.accent.rgba64(), light};
    if (const auto it = known.constFind(key); it != known.constEnd())
        return it.value();
    const TintAlphas tint{light ? 0.16 : 0.24, std::nullopt, std::nullopt};
    const TintAlphas loadingTint{light ? 0.15 : 0.22, std::nullopt, std::nullopt};
    const PersonRowBadgeColors colors{palette.tintedSurface(role, surface, tint), palette.onTintedSurface(role, surface, tint),
                                      palette.tintedSurface(role, surface, loadingTint)};
    if (known.size() >= 256)
        known.clear();
    known.insert(key, colors);
    return colors;
}

// What a sprite of a row shows: a picture cut to a shape (by its pixels' identity), or a filled
// shape with centred text.
struct PersonRowSpriteKey {
    qint64 picture = 0;
    QRgba64 fill{};
    QRgba64 ink{};
    double radius = 0;
    QFont font;
    QString text;
    bool operator==(const PersonRowSpriteKey &o) const
    {
        return picture == o.picture && fill == o.fill && ink == o.ink && radius == o.radius && text == o.text && font == o.font;
    }
};

size_t qHash(const PersonRowSpriteKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.picture, quint64(key.fill), quint64(key.ink), key.radius, key.text, key.font);
}

// Discs, badge faces and pictures cut to shape that rows share: most rows of a list draw the
// same few, and a row's frame is mostly spent laying out and filling them.
PaintedSpriteCache<PersonRowSpriteKey> &personRowSprites()
{
    static PaintedSpriteCache<PersonRowSpriteKey> sprites;
    return sprites;
}

// A picture cut to its shape.
QImage personRowPictureSprite(const QImage &image, const QSizeF &size, double radius, double ratio)
{
    return personRowSprites().sprite(PersonRowSpriteKey{image.cacheKey(), {}, {}, radius, {}, {}}, size, ratio,
                                     [&](QPainter &painter, const QRectF &box) { RoundedPicture::paint(painter, image, box, radius); });
}

// A filled shape (radius < 0: a circle) with centred text (none when `text` is empty).
QImage personRowFaceSprite(const QColor &fill, double radius, const QColor &ink, const QFont &font, const QString &text,
                           const QSizeF &size, double ratio)
{
    const PersonRowSpriteKey key{0, fill.rgba64(), text.isEmpty() ? QRgba64() : ink.rgba64(), radius,
                                 text.isEmpty() ? QFont() : font, text};
    return personRowSprites().sprite(key, size, ratio, [&](QPainter &painter, const QRectF &box) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        if (radius < 0)
            painter.drawEllipse(box);
        else
            painter.drawRoundedRect(box, radius, radius);
        if (text.isEmpty())
            return;
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(box, Qt::AlignCenter, text);
    });
}
} // namespace

PersonRowItem::PersonRowItem(QQuickItem *parent)
    : QQuickItem(parent), m_face(new PersonRowFace(this, [this](QPainter *painter) { paint(painter); }))
{
    m_face->setObjectName(QStringLiteral("personRowFace"));
    connect(this, &PersonRowItem::inputsChanged, this, &PersonRowItem::refresh);
    connect(&Theme::instance(), &Theme::themeChanged, this, &PersonRowItem::refresh);
}

QList<bool> PersonRowItem::badgePicturesShown() const
{
    QList<bool> shown;
    for (const Badge &badge : m_badges)
        shown.append(badge.status == AppNetworkImage::Status::Ready);
    return shown;
}

QStringList PersonRowItem::shownBadgeLetters() const
{
    QStringList letters;
    for (const Badge &badge : m_badges)
        letters.append(badge.letter);
    return letters;
}

void PersonRowItem::componentComplete()
{
    QQuickItem::componentComplete();
    for (QQuickItem *child : childItems()) {
        if (child->objectName() == QLatin1StringView("statusDot"))
            m_statusDot = child;
    }
    refresh();
}

void PersonRowItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (isComponentComplete() && newGeometry.size() != oldGeometry.size()) {
        layout();
        repaint();
    }
}

void PersonRowItem::repaint()
{
    m_face->update();
}

void PersonRowItem::refresh()
{
    if (!isComponentComplete())
        return;
    const QScopedValueRollback<bool> refreshing(m_refreshing, true);
    const AppColors &palette = Theme::instance().palette();
    const bool hasUser = m_user.metaType() == QMetaType::fromType<User>();
    const User user = hasUser ? m_user.value<User>() : User();

    m_deleted = hasUser && user.isDeleted;
    const QString shownName = hasUser ? (!user.displayName.isEmpty() ? user.displayName : user.username) : QString();
    m_initial = AvatarRules().initialFor(m_name, shownName, m_deleted, hasUser);
    m_shownStatus = !m_status.isEmpty() ? m_status : (hasUser && !user.status.isEmpty() ? user.status : QStringLiteral("offline"));
    m_shownName = !m_name.isEmpty() ? m_name : shownName;
    const QString pictureUrl = !m_avatarUrl.isEmpty() ? m_avatarUrl : (hasUser ? user.avatarUrl : QString());
    m_hasPicture = !pictureUrl.isEmpty() && !m_deleted;
    loadPicture(m_hasPicture ? pictureUrl : QString());

    // The disc: neutral while deleted or while the picture loads, else the person's colour.
    const bool pictureLoading = m_pictureStatus == AppNetworkImage::Status::Loading;
    m_discColor = m_deleted || pictureLoading ? palette.neutralFill
                                              : (hasUser ? palette.solidAccentFill(user.primaryAccentColor()) : palette.primary);
    m_initialColor = pictureLoading ? palette.textMuted : AppColors::foregroundOn(m_discColor);
    m_mutedColor = palette.textMuted;
    const QFont themeFont = Theme::instance().font();
    m_initialFont = personRowFont(themeFont, m_avatarSize * 0.42, QFont::DemiBold);

    // The name: the caller's accent, else the user's, made legible on the surface.
    const QColor surface = m_surfaceColor.isValid() ? m_surfaceColor : palette.contrastSurface();
    QColor accent = m_accentColor.alpha() > 0 ? m_accentColor : QColor();
    if (!accent.isValid() && hasUser)
        accent = user.primaryAccentColor();
    m_nameColor = accent.isValid() ? AccentNameRules().nameColor(accent, surface) : palette.primaryText();
    const QFont nameFont = personRowFont(themeFont, kPersonRowNameSize, QFont::DemiBold);
    const QString fontId = !m_nameFont.isEmpty() ? m_nameFont : (hasUser ? user.nameFont : QString());
    m_nameFontShown = fontId.isEmpty() ? nameFont : Theme::instance().nameFont(fontId, nameFont);

    // Badges: three at most, then a count of the rest.
    const QVariantList roles = BadgeRules().visibleBadgeRoles(m_roles);
    const QColor badgeSurface = palette.backgroundRaised;
    QList<Badge> previous = m_badges;
    m_badges.clear();
    for (int i = 0; i < std::min<int>(int(roles.size()), BadgeRules::kMaxBadges); ++i) {
        const QString colour = personRoleField(roles[i], "color");
        const QColor roleColor = colour.isEmpty() ? palette.primary : AvatarRules::parseGroupColor(colour);
        const QString name = personRoleField(roles[i], "name");
        const QString icon = personRoleField(roles[i], "iconUrl");
        Badge badge;
        badge.letter = BadgeRules::roleLetter(name);
        badge.tooltip = BadgeRules::roleIconTooltip(name, personRoleField(roles[i], "description"));
        badge.url = BadgeRules::isUsablePictureUrl(icon) ? icon.trimmed() : QString();
        badge.vector = !badge.url.isEmpty() && BadgeRules::isVectorPicture(badge.url);
        const PersonRowBadgeColors colors = personRowBadgeColors(palette, Theme::instance().isLight(), roleColor, badgeSurface);
        badge.fill = colors.fill;
        badge.ink = colors.ink;
        badge.loadingFill = colors.loadingFill;
        // A picture already loaded for this place stays (refreshes come with every theme change).
        if (i < previous.size() && previous[i].url == badge.url) {
            badge.status = previous[i].status;
            badge.image = previous[i].image;
        }
        m_badges.append(badge);
    }
    m_remaining = std::max(0, int(roles.size()) - BadgeRules::kMaxBadges);
    bool badgesChanged = previous.size() != m_badges.size();
    for (int i = 0; !badgesChanged && i < m_badges.size(); ++i)
        badgesChanged = previous[i].url != m_badges[i].url;
    if (badgesChanged) {
        ++m_badgeGeneration;
        for (int i = 0; i < m_badges.size(); ++i)
            loadBadgePicture(i);
    }
    m_pillFill = palette.neutralFill;
    m_pillInk = palette.textMuted;
    m_letterFont = personRowFont(themeFont, m_badgeSize * 0.65, QFont::Bold);
    m_pillFont = m_letterFont;
    setAcceptHoverEvents(!m_badges.isEmpty());
    setAcceptedMouseButtons(m_badges.isEmpty() ? Qt::NoButton : Qt::LeftButton);
    if (badgesChanged && m_tooltipHit >= 0) {
        m_tooltipPinned = false;
        showTooltipFor(-1);
    }

    if (m_statusDot) {
        m_statusDot->setVisible(m_showStatus && !m_deleted);
        m_statusDot->setProperty("status", m_shownStatus);
        m_statusDot->setProperty("ringColor", m_surfaceColor.isValid() ? m_surfaceColor : palette.surface);
        // The dot was made before the row gave it a status: a new row shows it at once, and
        // only later changes blend.
        if (!m_dotShown) {
            m_dotShown = true;
            if (auto *dot = qobject_cast<StatusDotItem *>(m_statusDot.data()))
                dot->settle();
        }
    }
    // Laid out once here; painting draws the glyphs found.
    m_nameText.setTextFormat(Qt::PlainText);
    m_nameText.setText(m_shownName);
    m_nameText.prepare(QTransform::fromScale(personRowDevicePixelRatio(this), personRowDevicePixelRatio(this)), m_nameFontShown);
    m_nameWidth = m_nameText.size().width();
    setImplicitSize(2 * m_padding + m_avatarSize + 12 + m_nameWidth, m_avatarSize + 16);
    layout();
    repaint();
    emit appearanceChanged();
}

void PersonRowItem::loadPicture(const QString &url)
{
    if (url == m_pictureUrl)
        return;
    m_pictureUrl = url;
    m_pictureImage = QImage();
    ++m_pictureGeneration;
    if (url.isEmpty()) {
        m_pictureStatus = AppNetworkImage::Status::Empty;
        return;
    }
    m_pictureStatus = AppNetworkImage::Status::Loading;
    // The same decode size as UserAvatar's, so both share one cached picture.
    const int decode = AvatarRules::decodeWidth(personRowDevicePixelRatio(this), m_avatarSize, 48, 512);
    const QSize size = AppImageCache::decodeSizeFor(url, decode, std::nullopt, std::nullopt, std::nullopt, 1.0);
    const quint64 generation = m_pictureGeneration;
    personRowLoad(this, url, size, [generation](PersonRowItem *self, const QImage &image) {
        if (generation != self->m_pictureGeneration)
            return; // another address meanwhile
        self->m_pictureImage = image;
        self->m_pictureStatus = image.isNull() ? AppNetworkImage::Status::Error : AppNetworkImage::Status::Ready;
        // A picture the cache holds comes back within the refresh that asked for it, which
        // reads the status next: no second refresh.
        if (!self->m_refreshing)
            self->refresh();
    });
}

void PersonRowItem::loadBadgePicture(int index)
{
    Badge &badge = m_badges[index];
    if (badge.url.isEmpty()) {
        badge.status = AppNetworkImage::Status::Empty;
        return;
    }
    if (badge.status == AppNetworkImage::Status::Ready)
        return;
    badge.status = AppNetworkImage::Status::Loading;
    const double ratio = personRowDevicePixelRatio(this);
    const int decode = badge.vector ? int(std::lround(m_badgeSize * ratio)) : AvatarRules::decodeWidth(ratio, m_badgeSize, 24, 256);
    const QSize size = AppImageCache::decodeSizeFor(badge.url, decode, std::nullopt, std::nullopt, std::nullopt, 1.0);
    const quint64 generation = m_badgeGeneration;
    personRowLoad(this, badge.url, size, [generation, index](PersonRowItem *self, const QImage &image) {
        if (generation != self->m_badgeGeneration || index >= self->m_badges.size())
            return;
        Badge &shown = self->m_badges[index];
        shown.image = image;
        shown.status = image.isNull() ? AppNetworkImage::Status::Error : AppNetworkImage::Status::Ready;
        self->repaint();
        emit self->appearanceChanged();
    });
}

QList<QRectF> PersonRowItem::badgeRects() const
{
    QList<QRectF> rects;
    double x = m_badgeRect.left();
    for (qsizetype i = 0; i < m_badges.size(); ++i) {
        rects.append(QRectF(x, m_badgeRect.top(), m_badgeSize, m_badgeSize));
        x += m_badgeSize + kPersonRowBadgeSpacing;
    }
    if (m_remaining > 0) {
        const double w = QFontMetricsF(m_pillFont).horizontalAdvance(QStringLiteral("+") + QString::number(m_remaining)) + 8;
        rects.append(QRectF(x, m_badgeRect.top(), w, m_badgeSize));
    }
    return rects;
}

int PersonRowItem::hitAt(const QPointF &point) const
{
    const QList<QRectF> rects = badgeRects();
    for (int i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(point))
            return i;
    }
    return -1;
}

QString PersonRowItem::tooltipAt(const QPointF &point) const
{
    const int hit = hitAt(point);
    if (hit < 0)
        return {};
    if (hit < m_badges.size())
        return m_badges[hit].tooltip;
    return AppLocalizations::current().remainingBadgesTooltip(m_remaining);
}

void PersonRowItem::showTooltipFor(int hit)
{
    const QList<QRectF> rects = badgeRects();
    const QString text = hit >= 0 && hit < rects.size() ? tooltipAt(rects[hit].center()) : QString();
    m_tooltipHit = text.isEmpty() ? -1 : hit;
    if (!text.isEmpty() && !m_tooltip) {
        QObject *made = makeOwnedQuickPart(this, personRowTooltipComponent);
        m_tooltip = qobject_cast<QQuickItem *>(made);
        if (!m_tooltip)
            delete made;
    }
    if (m_tooltip) {
        if (!text.isEmpty()) {
            m_tooltip->setPosition(rects[hit].topLeft());
            m_tooltip->setSize(rects[hit].size());
        }
        m_tooltip->setProperty("text", text);
        m_tooltip->setVisible(!text.isEmpty());
    }
    if (text != m_tooltipText) {
        m_tooltipText = text;
        emit tooltipChanged();
    }
}

void PersonRowItem::hoverMoveEvent(QHoverEvent *event)
{
    // Only entering another badge (or leaving them) changes the tooltip, so one closed by a tap
    // stays closed while the pointer rests on its badge.
    const int hit = hitAt(event->position());
    if (hit != m_hoverHit) {
        m_hoverHit = hit;
        if (!m_tooltipPinned)
            showTooltipFor(hit);
    }
    QQuickItem::hoverMoveEvent(event);
}

void PersonRowItem::hoverLeaveEvent(QHoverEvent *event)
{
    m_hoverHit = -1;
    if (!m_tooltipPinned)
        showTooltipFor(-1);
    QQuickItem::hoverLeaveEvent(event);
}

void PersonRowItem::mousePressEvent(QMouseEvent *event)
{
    // Badges take their own taps (open or close the tooltip); the rest of the row stays the list's.
    const int hit = hitAt(event->position());
    if (hit < 0) {
        // A tap beside the badges closes an open tooltip and stays the list's.
        m_tooltipPinned = false;
        if (m_tooltipHit >= 0)
            showTooltipFor(-1);
        event->ignore();
        return;
    }
    const bool close = m_tooltipHit == hit;
    m_tooltipPinned = !close;
    m_hoverHit = hit;
    showTooltipFor(close ? -1 : hit);
    event->accept();
}

void PersonRowItem::layout()
{
    const double s = m_avatarSize;
    m_avatarRect = QRectF(m_padding, (height() - s) / 2, s, s);
    if (m_statusDot) {
        const double dot = s * 0.3;
        m_statusDot->setSize(QSizeF(dot, dot));
        // On the avatar's lower right edge, one pixel out.
        m_statusDot->setPosition(QPointF(m_avatarRect.right() - dot + 1, m_avatarRect.bottom() - dot + 1));
    }
    const QFontMetricsF metrics(m_nameFontShown);
    const double nameX = m_avatarRect.right() + 12;
    const double nameHeight = metrics.height();
    const bool badges = !m_badges.isEmpty();
    const double blockHeight = nameHeight + (badges ? kPersonRowNameBadgeGap + m_badgeSize : 0);
    const double top = (height() - blockHeight) / 2;
    m_nameRect = QRectF(nameX, top, std::max(0.0, width() - nameX - m_padding), nameHeight);
    m_badgeRect = QRectF(nameX, top + nameHeight + kPersonRowNameBadgeGap, m_nameRect.width(), badges ? m_badgeSize : 0);

    const QRectF painted = paintedRect();
    m_face->setPosition(painted.topLeft());
    m_face->setSize(painted.size());
}

QRectF PersonRowItem::paintedRect() const
{
    // The name's ink may overhang its advance by a little (italics, accents); the row's own box
    // clips as the whole row did.
    constexpr double kInkMargin = 2;
    QRectF rect = m_avatarRect;
    const double nameWidth = std::min(m_nameWidth, m_nameRect.width());
    rect |= QRectF(m_nameRect.left(), m_nameRect.top(), nameWidth, m_nameRect.height()).adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
    for (const QRectF &badge : badgeRects())
        rect |= badge;
    return QRectF(rect.toAlignedRect()) & QRectF(0, 0, width(), height());
}

void PersonRowItem::paint(QPainter *painter)
{
    const double ratio = personRowDevicePixelRatio(this);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setPen(Qt::NoPen);

    // Avatar: the picture in the disc, else the disc with the initial or the deleted glyph.
    if (m_pictureStatus == AppNetworkImage::Status::Ready) {
        painter->drawImage(m_avatarRect.topLeft(), personRowPictureSprite(m_pictureImage, m_avatarRect.size(), RoundedPicture::kCircle, ratio));
    } else if (m_deleted) {
        const AppIconLayers layers = AppIcons::resolve(AppIconData::fromCodePoint(kPersonRowDeletedGlyph), std::nullopt, std::nullopt);
        QFont glyphFont(layers.glyph.fontFamily);
        AppTextStyle::setPixelSizeF(glyphFont, m_avatarSize * 0.58);
        painter->drawImage(m_avatarRect.topLeft(), personRowFaceSprite(m_discColor, -1, m_mutedColor, glyphFont, layers.glyph.text(),
                                                                       m_avatarRect.size(), ratio));
    } else {
        painter->drawImage(m_avatarRect.topLeft(),
                           personRowFaceSprite(m_discColor, -1, m_initialColor, m_initialFont, m_initial, m_avatarRect.size(), ratio));
    }

    // Name, plain text on one line.
    painter->setFont(m_nameFontShown);
    painter->setPen(m_nameColor);
    // A name that plainly fits is drawn as laid out: eliding would only measure it once more.
    if (m_nameWidth + 1 < m_nameRect.width()) {
        painter->drawStaticText(m_nameRect.topLeft(), m_nameText);
    } else {
        const QFontMetricsF metrics(m_nameFontShown);
        painter->drawText(QPointF(m_nameRect.left(), m_nameRect.top() + metrics.ascent()),
                          metrics.elidedText(m_shownName, Qt::ElideRight, m_nameRect.width()));
    }

    // Badges: pictures in their rounded squares, else letter faces on the role's tint; then "+N".
    if (m_badges.isEmpty())
        return;
    const QList<QRectF> rects = badgeRects();
    for (int i = 0; i < m_badges.size(); ++i) {
        const Badge &badge = m_badges[i];
        const QRectF face = rects[i];
        if (badge.status == AppNetworkImage::Status::Ready) {
            painter->drawImage(face.topLeft(), personRowPictureSprite(badge.image, face.size(), 4, ratio));
            continue;
        }
        const bool loading = badge.status == AppNetworkImage::Status::Loading;
        if (loading && !badge.vector)
            continue; // a raster picture draws nothing while it loads
        if (loading) {
            painter->drawImage(face.topLeft(), personRowFaceSprite(badge.loadingFill, 4, QColor(), QFont(), QString(), face.size(), ratio));
        } else if (badge.vector) {
            const AppIconLayers layers = AppIcons::resolve(AppIconData::fromCodePoint(kPersonRowBrokenGlyph), std::nullopt, std::nullopt);
            QFont glyphFont(layers.glyph.fontFamily);
            AppTextStyle::setPixelSizeF(glyphFont, m_badgeSize * 0.65);
            painter->drawImage(face.topLeft(), personRowFaceSprite(badge.loadingFill, 4, badge.ink, glyphFont, layers.glyph.text(),
                                                                   face.size(), ratio));
        } else {
            painter->drawImage(face.topLeft(),
                               personRowFaceSprite(badge.fill, 4, badge.ink, m_letterFont, badge.letter, face.size(), ratio));
        }
    }
    if (m_remaining > 0) {
        const QRectF pill = rects.last();
        painter->drawImage(pill.topLeft(), personRowFaceSprite(m_pillFill, m_badgeSize / 2, m_pillInk, m_pillFont,
                                                               QStringLiteral("+") + QString::number(m_remaining), pill.size(), ratio));
    }
}
