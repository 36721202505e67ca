#include "views/common/person_row_item.h"

#include "config/app_colors.h"
#include "config/app_icons.h"
#include "config/app_text_style.h"
#include "config/theme.h"
#include "models/role.h"
#include "models/user.h"
#include "views/common/accent_name_rules.h"
#include "views/common/avatar_rules.h"
#include "views/common/badge_rules.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMetaMethod>
#include <QPainter>
#include <QPointer>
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

// The picture of a row, compiled once per engine (most rows have none, so it is made on need).
QQmlComponent *personRowPictureComponent(QQmlEngine *engine)
{
    static QHash<QQmlEngine *, QPointer<QQmlComponent>> cache;
    QPointer<QQmlComponent> &component = cache[engine];
    if (!component) {
        component = new QQmlComponent(engine, engine);
        component->setData("import QtQuick\nImage { asynchronous: true; cache: true; fillMode: Image.PreserveAspectCrop }",
                           QUrl(QStringLiteral("qrc:/qt/qml/Korvel/person_row_picture.qml")));
    }
    return component;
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
} // namespace

PersonRowItem::PersonRowItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    connect(this, &PersonRowItem::inputsChanged, this, &PersonRowItem::refresh);
    connect(&Theme::instance(), &Theme::themeChanged, this, &PersonRowItem::refresh);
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
    QQuickPaintedItem::componentComplete();
    for (QQuickItem *child : childItems()) {
        if (child->objectName() == QLatin1StringView("statusDot"))
            m_statusDot = child;
    }
    refresh();
}

void PersonRowItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (isComponentComplete() && newGeometry.size() != oldGeometry.size()) {
        layout();
        update();
    }
}

bool PersonRowItem::pictureShown() const
{
    return m_picture && m_picture->isVisible();
}

void PersonRowItem::refresh()
{
    if (!isComponentComplete())
        return;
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
    updatePicture(m_hasPicture ? pictureUrl : QString());

    // The disc: neutral while deleted or while the picture loads, else the person's colour.
    const bool pictureLoading = m_hasPicture && m_picture && !pictureShown()
        && m_picture->property("status").toInt() != 3 /* Image.Error */;
    m_discColor = m_deleted || pictureLoading ? palette.neutralFill
                                              : (hasUser ? palette.solidAccentFill(user.primaryAccentColor()) : palette.primary);
    m_initialColor = pictureLoading ? palette.textMuted : AppColors::foregroundOn(m_discColor);
    m_mutedColor = palette.textMuted;
    m_initialFont = Theme::instance().font();
    AppTextStyle::setPixelSizeF(m_initialFont, m_avatarSize * 0.42);
    m_initialFont.setWeight(QFont::DemiBold);

    // The name: the caller's accent, else the user's, made legible on the surface.
    const QColor surface = m_surfaceColor.isValid() ? m_surfaceColor : palette.contrastSurface();
    QColor accent = m_accentColor.alpha() > 0 ? m_accentColor : QColor();
    if (!accent.isValid() && hasUser)
        accent = user.primaryAccentColor();
    m_nameColor = accent.isValid() ? AccentNameRules().nameColor(accent, surface) : palette.primaryText();
    QFont nameFont = Theme::instance().font();
    AppTextStyle::setPixelSizeF(nameFont, kPersonRowNameSize);
    nameFont.setWeight(QFont::DemiBold);
    const QString fontId = !m_nameFont.isEmpty() ? m_nameFont : (hasUser ? user.nameFont : QString());
    m_nameFontShown = fontId.isEmpty() ? nameFont : Theme::instance().nameFont(fontId, nameFont);

    // Badges: three at most, then a count of the rest.
    const QVariantList roles = BadgeRules().visibleBadgeRoles(m_roles);
    const QColor badgeSurface = palette.backgroundRaised;
    const TintAlphas tint{Theme::instance().isLight() ? 0.16 : 0.24, std::nullopt, std::nullopt};
    m_badges.clear();
    for (int i = 0; i < std::min<int>(int(roles.size()), BadgeRules::kMaxBadges); ++i) {
        const QString colour = personRoleField(roles[i], "color");
        const QColor roleColor = colour.isEmpty() ? palette.primary : AvatarRules::parseGroupColor(colour);
        m_badges.append({BadgeRules::roleLetter(personRoleField(roles[i], "name")),
                         palette.tintedSurface(roleColor, badgeSurface, tint),
                         palette.onTintedSurface(roleColor, badgeSurface, tint)});
    }
    m_remaining = std::max(0, int(roles.size()) - BadgeRules::kMaxBadges);
    m_pillFill = palette.neutralFill;
    m_pillInk = palette.textMuted;

    if (m_statusDot) {
        m_statusDot->setVisible(m_showStatus && !m_deleted);
        m_statusDot->setProperty("status", m_shownStatus);
        m_statusDot->setProperty("ringColor", m_surfaceColor.isValid() ? m_surfaceColor : palette.surface);
    }
    const double nameWidth = QFontMetricsF(m_nameFontShown).horizontalAdvance(m_shownName);
    setImplicitSize(2 * m_padding + m_avatarSize + 12 + nameWidth, m_avatarSize + 16);
    layout();
    update();
    emit appearanceChanged();
}

void PersonRowItem::updatePicture(const QString &url)
{
    if (url.isEmpty()) {
        if (m_picture)
            m_picture->setVisible(false);
        return;
    }
    if (!m_picture) {
        QQmlEngine *engine = qmlEngine(this);
        if (!engine)
            return;
        QQmlContext *context = qmlContext(this);
        QObject *made = personRowPictureComponent(engine)->create(context ? context : engine->rootContext());
        m_picture = qobject_cast<QQuickItem *>(made);
        if (!m_picture) {
            delete made;
            return;
        }
        QQmlEngine::setObjectOwnership(m_picture, QQmlEngine::CppOwnership);
        m_picture->setParent(this);
        m_picture->setParentItem(this);
        m_picture->setZ(-1); // under the status dot
        // Loaded or failed: the disc and the initial follow.
        const QMetaObject *image = m_picture->metaObject();
        const QMetaMethod statusChange = image->property(image->indexOfProperty("status")).notifySignal();
        connect(m_picture, statusChange, this, metaObject()->method(metaObject()->indexOfSlot("refresh()")));
    }
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int decode = AvatarRules::decodeWidth(dpr, m_avatarSize, 48, 512);
    m_picture->setProperty("sourceSize", QSize(decode, decode));
    m_picture->setProperty("source", QUrl(url));
    m_picture->setVisible(m_picture->property("status").toInt() == 1 /* Image.Ready */);
}

void PersonRowItem::layout()
{
    const double s = m_avatarSize;
    m_avatarRect = QRectF(m_padding, (height() - s) / 2, s, s);
    if (m_picture) {
        m_picture->setPosition(m_avatarRect.topLeft());
        m_picture->setSize(m_avatarRect.size());
    }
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
}

void PersonRowItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setPen(Qt::NoPen);

    // Avatar: the disc (hidden under a shown picture), then the initial or the deleted glyph.
    if (!pictureShown()) {
        painter->setBrush(m_discColor);
        painter->drawEllipse(m_avatarRect);
        if (m_deleted) {
            const AppIconLayers layers = AppIcons::resolve(AppIconData::fromCodePoint(kPersonRowDeletedGlyph), std::nullopt, std::nullopt);
            QFont glyphFont(layers.glyph.fontFamily);
            AppTextStyle::setPixelSizeF(glyphFont, m_avatarSize * 0.58);
            painter->setFont(glyphFont);
            painter->setPen(m_mutedColor);
            painter->drawText(m_avatarRect, Qt::AlignCenter, layers.glyph.text());
        } else {
            painter->setFont(m_initialFont);
            painter->setPen(m_initialColor);
            painter->drawText(m_avatarRect, Qt::AlignCenter, m_initial);
        }
    }

    // Name, plain text on one line.
    const QFontMetricsF metrics(m_nameFontShown);
    painter->setFont(m_nameFontShown);
    painter->setPen(m_nameColor);
    const QString shown = metrics.elidedText(m_shownName, Qt::ElideRight, m_nameRect.width());
    painter->drawText(QPointF(m_nameRect.left(), m_nameRect.top() + metrics.ascent()), shown);

    // Badges: letter faces on the role's tint, then the "+N" pill.
    if (m_badges.isEmpty())
        return;
    QFont letterFont = Theme::instance().font();
    AppTextStyle::setPixelSizeF(letterFont, m_badgeSize * 0.65);
    letterFont.setWeight(QFont::Bold);
    double x = m_badgeRect.left();
    for (const Badge &badge : m_badges) {
        const QRectF face(x, m_badgeRect.top(), m_badgeSize, m_badgeSize);
        painter->setPen(Qt::NoPen);
        painter->setBrush(badge.fill);
        painter->drawRoundedRect(face, 4, 4);
        painter->setFont(letterFont);
        painter->setPen(badge.ink);
        painter->drawText(face, Qt::AlignCenter, badge.letter);
        x += m_badgeSize + kPersonRowBadgeSpacing;
    }
    if (m_remaining > 0) {
        QFont pillFont = Theme::instance().font();
        AppTextStyle::setPixelSizeF(pillFont, m_badgeSize * 0.65);
        pillFont.setWeight(QFont::DemiBold);
        const QString label = QStringLiteral("+") + QString::number(m_remaining);
        const double w = QFontMetricsF(pillFont).horizontalAdvance(label) + 12;
        const QRectF pill(x, m_badgeRect.top(), w, m_badgeSize);
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_pillFill);
        painter->drawRoundedRect(pill, m_badgeSize / 2, m_badgeSize / 2);
        painter->setFont(pillFont);
        painter->setPen(m_pillInk);
        painter->drawText(pill, Qt::AlignCenter, label);
    }
}
