#include "services/app_image_provider.h"

#include "services/app_image_loader.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QRecursiveMutex>
#include <memory>

namespace {

class AppImageResponse;

// Shared by the response (on the picture reader's thread) and the load (on the UI thread,
// where the loader lives); whichever ends first leaves the other a safe state.
struct AppImageResponseState {
    QRecursiveMutex mutex;
    AppImageResponse *response = nullptr;
    QImage image;
    QString error;
    bool cancelled = false;
};

class AppImageResponse final : public QQuickImageResponse {
public:
    explicit AppImageResponse(std::shared_ptr<AppImageResponseState> state) : m_state(std::move(state))
    {
        m_state->response = this;
    }
    ~AppImageResponse() override
    {
        QMutexLocker lock(&m_state->mutex);
        m_state->response = nullptr;
    }
    QQuickTextureFactory *textureFactory() const override
    {
        QMutexLocker lock(&m_state->mutex);
        return QQuickTextureFactory::textureFactoryForImage(m_state->image);
    }
    QString errorString() const override
    {
        QMutexLocker lock(&m_state->mutex);
        return m_state->error;
    }
    void cancel() override
    {
        QMutexLocker lock(&m_state->mutex);
        m_state->cancelled = true;
    }
    void finish() { emit finished(); }

private:
    std::shared_ptr<AppImageResponseState> m_state;
};

QCoro::Task<void> imageProviderLoad(std::shared_ptr<AppImageResponseState> state, QString url, QSize size)
{
    {
        QMutexLocker lock(&state->mutex);
        if (state->cancelled || !state->response)
            co_return;
    }
    QImage image;
    if (!url.isEmpty())
        image = co_await AppImageLoader::load(url, size);
    QMutexLocker lock(&state->mutex);
    state->image = image;
    if (image.isNull())
        state->error = QStringLiteral("The picture could not be loaded");
    if (state->response)
        state->response->finish(); // under the lock: the response cannot go away meanwhile
}

} // namespace

QQuickImageResponse *AppImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    auto state = std::make_shared<AppImageResponseState>();
    auto *response = new AppImageResponse(state);
    const QString url = urlFromId(id);
    const QSize size(std::max(0, requestedSize.width()), std::max(0, requestedSize.height()));
    // The loader and its caches belong to the UI thread; the reader thread only waits.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [state, url, size] { imageProviderLoad(state, url, size); },
                              Qt::QueuedConnection);
    return response;
}

QString AppImageProvider::sourceFor(const QString &url)
{
    if (url.isEmpty())
        return {};
    return QStringLiteral("image://") + providerId + QLatin1Char('/')
           + QString::fromLatin1(url.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString AppImageProvider::urlFromId(const QString &id)
{
    const auto decoded = QByteArray::fromBase64Encoding(id.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? QString::fromUtf8(*decoded) : QString();
}

void AppImageProvider::installInto(QQmlEngine *engine)
{
    if (engine && !engine->imageProvider(providerId))
        engine->addImageProvider(providerId, new AppImageProvider());
}
