#include "views/common/switch_image.h"

#include "views/common/app_elevation_shadow.h"
#include "views/common/switch_look.h"

#include <QCache>
#include <QPainter>
#include <cmath>

namespace {
// The shadow is blurred with a sigma of about 2.3 and dropped 1.5: 9 covers its reach.
constexpr double kSwitchImagePad = 9;
constexpr double kSwitchShadowBlur = 3;
constexpr double kSwitchShadowDrop = 1.5;
constexpr int kSwitchImagesKept = 64;

struct SwitchImageKey {
    QRgb track, thumb, shadow;
    int left8, width8, dpr100;
    bool operator==(const SwitchImageKey &) const = default;
};

size_t qHash(const SwitchImageKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.track, k.thumb, k.shadow, k.left8, k.width8, k.dpr100);
}

QImage drawSwitch(const SwitchImage::Look &look, double dpr)
{
    const QRectF area = SwitchImage::bounds();
    QImage image(int(std::ceil(area.width() * dpr)), int(std::ceil(area.height() * dpr)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(-area.topLeft());
    p.setPen(Qt::NoPen);
    const double h = SwitchLook::kHeight;
    p.setBrush(look.track);
    p.drawRoundedRect(QRectF(0, 0, SwitchLook::kWidth, h), h / 2, h / 2);
    const double th = std::max(h - 4, 2.0);
    const QRectF thumb(look.thumbLeft, 2, look.thumbWidth, th);
    if (look.shadow.alpha() > 0)
        AppElevationShadow::drawTile(&p, AppElevationShadow::tile(th / 2, kSwitchShadowBlur, look.shadow),
                                     thumb.translated(0, kSwitchShadowDrop));
    p.setBrush(look.thumb);
    p.drawRoundedRect(thumb, th / 2, th / 2);
    return image;
}
} // namespace

QRectF SwitchImage::bounds()
{
    return QRectF(0, 0, SwitchLook::kWidth, SwitchLook::kHeight)
        .adjusted(-kSwitchImagePad, -kSwitchImagePad, kSwitchImagePad, kSwitchImagePad);
}

QImage SwitchImage::of(const Look &look, double dpr, bool keep)
{
    if (!keep)
        return drawSwitch(look, dpr);
    static QCache<SwitchImageKey, QImage> kept(kSwitchImagesKept);
    const SwitchImageKey key{look.track.rgba(),
                             look.thumb.rgba(),
                             look.shadow.rgba(),
                             int(std::lround(look.thumbLeft * 8)),
                             int(std::lround(look.thumbWidth * 8)),
                             int(std::lround(dpr * 100))};
    if (const QImage *found = kept.object(key))
        return *found;
    const QImage made = drawSwitch(look, dpr);
    kept.insert(key, new QImage(made));
    return made;
}
