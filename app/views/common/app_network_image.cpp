#include "views/common/app_network_image.h"

#include "services/app_image_cache.h"
#include "services/app_image_loader.h"
#include "services/app_image_provider.h"
#include "views/common/rounded_picture.h"

#include <QQmlEngine>

#include <QPainter>
#include <QPointer>
#include <QQuickWindow>

namespace {

QCoro::Task<void> networkImageLoad(QPointer<AppNetworkImage> item, QString url, QSize size, quint64 generation,
                                   std::function<void(AppNetworkImage *, const QImage &, quint64)> done)
{
    const QImage image = co_await AppImageLoader::load(url, size);
    if (item)
        done(item, image, generation);
}

} // namespace

AppNetworkImage::AppNetworkImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AppNetworkImage::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged();
    reload();
}

void AppNetworkImage::setFit(Fit fit)
{
    if (fit == m_fit)
        return;
    m_fit = fit;
    emit fitChanged();
    update();
}

void AppNetworkImage::setCornerRadius(double radius)
{
    if (radius == m_cornerRadius)
        return;
    m_cornerRadius = radius;
    emit cornerRadiusChanged();
    update();
}

void AppNetworkImage::setMemCacheWidth(int width)
{
    if (width == m_memCacheWidth)
        return;
    m_memCacheWidth = width;
    emit decodeSizeChanged();
    reload();
}

void AppNetworkImage::setMemCacheHeight(int height)
{
    if (height == m_memCacheHeight)
        return;
    m_memCacheHeight = height;
    emit decodeSizeChanged();
    reload();
}

void AppNetworkImage::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void AppNetworkImage::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    // Plain Image items of the same views reach the same caches through the provider.
    AppImageProvider::installInto(qmlEngine(this));
    m_complete = true;
    reload();
}

void AppNetworkImage::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (m_complete && newGeometry.size() != oldGeometry.size() && m_memCacheWidth <= 0 && m_memCacheHeight <= 0)
        reload();
}

void AppNetworkImage::reload()
{
    if (!m_complete)
        return;
    ++m_generation;
    if (m_url.isEmpty()) {
        m_image = QImage();
        m_requested = QSize();
        setStatus(Status::Empty);
        update();
        return;
    }
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const auto given = [](int v) { return v > 0 ? std::optional<int>(v) : std::nullopt; };
    const auto side = [](double v) { return v > 0 ? std::optional<double>(v) : std::nullopt; };
    const QSize size = AppImageCache::decodeSizeFor(m_url, given(m_memCacheWidth), given(m_memCacheHeight), side(width()),
                                                    side(height()), ratio);
    if (size == m_requested && m_status == Status::Ready)
        return;
    m_requested = size;
    setStatus(Status::Loading);
    networkImageLoad(this, m_url, size, m_generation, [](AppNetworkImage *self, const QImage &image, quint64 generation) {
        if (generation != self->m_generation)
            return; // the address or size changed meanwhile
        self->m_image = image;
        self->setStatus(image.isNull() ? Status::Error : Status::Ready);
        self->update();
    });
}

QRectF AppNetworkImage::targetRect(const QSizeF &image, const QRectF &box, Fit fit)
{
    if (image.isEmpty() || box.isEmpty() || fit == Fit::Fill)
        return box;
    const QSizeF scaled = image.scaled(box.size(), fit == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    return QRectF(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
}

void AppNetworkImage::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    if (m_cornerRadius != 0 && m_fit == Fit::Cover) {
        RoundedPicture::paint(*painter, m_image, boundingRect(), m_cornerRadius < 0 ? RoundedPicture::kCircle : m_cornerRadius);
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipRect(boundingRect());
    painter->drawImage(targetRect(m_image.size(), boundingRect(), m_fit), m_image);
}
