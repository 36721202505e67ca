#include "views/common/controlled_gif_image.h"

#include "services/app_image_cache.h"
#include "services/app_image_loader.h"
#include "views/common/app_network_image.h"

#include <QPainter>
#include <QPointer>

namespace {

QCoro::Task<void> gifFirstFrame(QPointer<ControlledGifImage> item, QString url, std::function<void(ControlledGifImage *, QImage)> done)
{
    const QImage frame = co_await AppImageLoader::loadFirstFrame(url);
    if (item)
        done(item, frame);
}

QCoro::Task<void> gifBytes(QPointer<ControlledGifImage> item, QString url, std::function<void(ControlledGifImage *, std::optional<QByteArray>)> done)
{
    const std::optional<QByteArray> bytes = co_await AppImageLoader::bytes(url);
    if (item)
        done(item, bytes);
}

} // namespace

ControlledGifImage::ControlledGifImage(QQuickItem *parent) : QQuickPaintedItem(parent) {}

ControlledGifImage::~ControlledGifImage() = default;

void ControlledGifImage::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    // Another GIF, or the same GIF with another query, shares the cached first frame.
    const bool sameKey = AppImageCache::cleanCacheKey(url) == AppImageCache::cleanCacheKey(m_url);
    m_url = url;
    emit urlChanged();
    if (sameKey)
        return;
    ++m_generation;
    m_failed = false;
    m_movie.reset();
    m_buffer.reset();
    m_bytes.clear();
    m_firstFrame = AppImageCache::getCachedFirstFrame(AppImageCache::cleanCacheKey(url)).value_or(QImage());
    emit stateChanged();
    if (m_complete) {
        if (m_firstFrame.isNull())
            fetchFirstFrame();
        updatePlayback();
    }
    update();
}

void ControlledGifImage::setAnimate(bool animate)
{
    if (animate == m_animate)
        return;
    m_animate = animate;
    emit playingChanged();
    updatePlayback();
}

void ControlledGifImage::setMediaAllowed(bool allowed)
{
    if (allowed == m_mediaAllowed)
        return;
    m_mediaAllowed = allowed;
    emit playingChanged();
    updatePlayback();
}

void ControlledGifImage::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    m_complete = true;
    if (m_firstFrame.isNull() && !m_url.isEmpty())
        fetchFirstFrame();
    updatePlayback();
}

void ControlledGifImage::fetchFirstFrame()
{
    if (m_url.isEmpty())
        return;
    const quint64 generation = m_generation;
    gifFirstFrame(this, m_url, [generation](ControlledGifImage *self, QImage frame) {
        if (generation != self->m_generation)
            return;
        self->m_failed = frame.isNull();
        self->m_firstFrame = frame;
        emit self->stateChanged();
        self->update();
    });
}

void ControlledGifImage::updatePlayback()
{
    if (!m_complete)
        return;
    if (!playing() || m_failed || m_url.isEmpty()) {
        if (m_movie)
            m_movie->setPaused(true);
        update();
        return;
    }
    if (m_movie) {
        m_movie->setPaused(false);
        return;
    }
    const quint64 generation = m_generation;
    gifBytes(this, m_url, [generation](ControlledGifImage *self, std::optional<QByteArray> bytes) {
        if (generation != self->m_generation || !bytes || self->m_movie)
            return;
        self->m_bytes = *bytes;
        self->m_buffer = std::make_unique<QBuffer>(&self->m_bytes);
        self->m_buffer->open(QIODevice::ReadOnly);
        self->m_movie = std::make_unique<QMovie>(self->m_buffer.get());
        self->m_movie->setCacheMode(QMovie::CacheNone);
        QObject::connect(self->m_movie.get(), &QMovie::frameChanged, self, [self] {
            emit self->stateChanged();
            self->update();
        });
        self->m_movie->start();
        if (!self->playing())
            self->m_movie->setPaused(true);
    });
}

void ControlledGifImage::paint(QPainter *painter)
{
    if (m_failed)
        return;
    const QImage frame = playing() && m_movie && m_movie->currentFrameNumber() >= 0 ? m_movie->currentImage() : m_firstFrame;
    if (frame.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(AppNetworkImage::targetRect(frame.size(), boundingRect(), AppNetworkImage::Fit::Contain), frame);
}
