#include "views/academy/rail_tile_face.h"

#include "config/motion_policy.h"
#include "config/theme.h"
#include "services/app_image_cache.h"
#include "services/app_image_loader.h"
#include "views/academy/academy_rail_rules.h"
#include "views/common/kit_fonts.h"
#include "views/common/painted_sprite_cache.h"
#include "views/common/rounded_picture.h"

#include <QCoroTask>
#include <QEasingCurve>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QVariantAnimation>

namespace {

constexpr double kRestRadius = 24;
constexpr double kActiveRadius = 16;
constexpr int kBlendMs = 150;
// The decode size the rail's other pictures use, so all share one cached picture.
constexpr int kDecodeSide = 120;

QCoro::Task<void> railTileLoad(QPointer<RailTileFace> face, QString url, QSize size,
                               std::function<void(RailTileFace *, const QImage &)> done)
{
    const QImage image = co_await AppImageLoader::load(url, size);
    if (face)
        done(face, image);
}

struct SpriteKey {
    QString text; // the picture's address, else the initial
    bool picture = false;
    QRgb fill = 0;
    QRgb ink = 0;
    double radius = 0;
    bool operator==(const SpriteKey &) const = default;
    friend size_t qHash(const SpriteKey &k, size_t seed = 0)
    {
        return qHashMulti(seed, k.text, k.picture, k.fill, k.ink, k.radius);
    }
};

PaintedSpriteCache<SpriteKey> &sprites()
{
    static PaintedSpriteCache<SpriteKey> cache(512);
    return cache;
}

const QFont &initialFont()
{
    static const QFont font = KitFonts::interface(18, QFont::DemiBold);
    return font;
}

void drawTile(QPainter &painter, const QRectF &box, const QImage &picture, const QString &initial, const QColor &fill,
              const QColor &ink, double radius)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (!picture.isNull()) {
        RoundedPicture::paint(painter, picture, box, radius);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(initialFont());
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, initial);
}

} // namespace

RailTileFace::RailTileFace(QQuickItem *parent) : PaintedFaceItem(parent)
{
    setWidth(48);
    setHeight(48);
}

void RailTileFace::componentComplete()
{
    PaintedFaceItem::componentComplete();
    m_complete = true;
    connect(&Theme::instance(), &Theme::themeChanged, this, [this] { restyle(false); });
    restyle(false);
    loadPicture();
}

void RailTileFace::setName(const QString &name)
{
    if (name == m_name && !m_initial.isEmpty())
        return;
    m_name = name;
    m_initial = AcademyRailRules::academyInitial(name);
    update();
    emit nameChanged();
}

void RailTileFace::setIconUrl(const QString &url)
{
    if (url == m_iconUrl)
        return;
    m_iconUrl = url;
    if (m_complete)
        loadPicture();
    emit iconUrlChanged();
}

void RailTileFace::setSelected(bool selected)
{
    if (selected == m_isSelected)
        return;
    m_isSelected = selected;
    if (m_complete)
        restyle(!MotionPolicy::reduceMotion());
    emit stateChanged();
}

void RailTileFace::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    if (m_complete)
        restyle(!MotionPolicy::reduceMotion());
    emit stateChanged();
}

RailTileFace::Look RailTileFace::restingLook() const
{
    const auto colors = AcademyRailRules::tileColors(Theme::instance().palette(), m_isSelected, m_highlighted);
    return {m_isSelected || m_highlighted ? kActiveRadius : kRestRadius, colors.fill, colors.foreground};
}

double RailTileFace::radius() const
{
    return m_from.radius + (m_to.radius - m_from.radius) * m_progress;
}

QColor RailTileFace::fill() const
{
    if (m_progress >= 1)
        return m_to.fill;
    const auto mix = [this](double a, double b) { return a + (b - a) * m_progress; };
    return QColor::fromRgbF(float(mix(m_from.fill.redF(), m_to.fill.redF())), float(mix(m_from.fill.greenF(), m_to.fill.greenF())),
                            float(mix(m_from.fill.blueF(), m_to.fill.blueF())), float(mix(m_from.fill.alphaF(), m_to.fill.alphaF())));
}

// A change while shown blends from what shows now; the first look and a theme switch do not.
void RailTileFace::restyle(bool animate)
{
    const Look next = restingLook();
    if (!animate) {
        if (m_animation)
            m_animation->stop();
        m_from = m_to = next;
        m_progress = 1;
    } else {
        m_from = {radius(), fill(), m_to.foreground};
        m_to = next;
        m_progress = 0;
        if (!m_animation) {
            m_animation = new QVariantAnimation(this);
            m_animation->setStartValue(0.0);
            m_animation->setEndValue(1.0);
            m_animation->setDuration(kBlendMs);
            QEasingCurve curve(QEasingCurve::BezierSpline);
            curve.addCubicBezierSegment(QPointF(0.2, 0.8), QPointF(0.2, 1.0), QPointF(1, 1));
            m_animation->setEasingCurve(curve);
            connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
                m_progress = value.toDouble();
                update();
                emit shapeChanged();
            });
        }
        m_animation->stop();
        m_animation->start();
    }
    update();
    emit shapeChanged();
}

void RailTileFace::loadPicture()
{
    const bool wasShown = pictureShown();
    m_picture = QImage();
    const quint64 generation = ++m_pictureGeneration;
    if (!m_iconUrl.isEmpty()) {
        const QSize size = AppImageCache::decodeSizeFor(m_iconUrl, kDecodeSide, kDecodeSide, std::nullopt, std::nullopt, 1.0);
        railTileLoad(this, m_iconUrl, size, [generation](RailTileFace *self, const QImage &image) {
            if (generation != self->m_pictureGeneration)
                return; // another address meanwhile
            self->m_picture = image;
            self->update();
            if (!image.isNull())
                emit self->pictureShownChanged();
        });
    }
    if (wasShown != pictureShown())
        emit pictureShownChanged();
    update();
}

PaintedFaceItem::Paint RailTileFace::facePaint() const
{
    const QRectF box = faceRect();
    const double r = radius();
    const QColor shownFill = fill();
    const QColor ink = m_to.foreground;
    if (m_progress < 1) {
        return [box, picture = m_picture, initial = m_initial, shownFill, ink, r](QPainter *painter) {
            drawTile(*painter, box, picture, initial, shownFill, ink, r);
        };
    }
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const bool hasPicture = !m_picture.isNull();
    const SpriteKey key{hasPicture ? m_iconUrl : m_initial, hasPicture, hasPicture ? 0 : shownFill.rgba(),
                        hasPicture ? 0 : ink.rgba(), r};
    const QImage sprite = sprites().sprite(key, box.size(), ratio, [&](QPainter &painter, const QRectF &at) {
        drawTile(painter, at, m_picture, m_initial, shownFill, ink, r);
    });
    return [box, sprite](QPainter *painter) { painter->drawImage(box, sprite); };
}
