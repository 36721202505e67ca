#include "views/common/image_pick_window_host.h"

#include "config/app_haptics.h"
#include "config/screen_size.h"
#include "config/theme.h"
#include "views/common/app_bottom_sheet.h"
#include "views/common/app_dialog.h"
#include "views/common/overlay_host.h"
#include "views/common/toast.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <qcorosignal.h>

namespace {
constexpr double kImagePickCropperSheetHeight = 0.94;
}

const QUrl &ImagePickWindowHost::conversionViewUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/VideoConversionProgress.qml"));
    return url;
}

const QUrl &ImagePickWindowHost::cropperViewUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/ImageCropperDialog.qml"));
    return url;
}

ImagePickWindowHost::ImagePickWindowHost(QQuickItem *context) : m_context(context), m_files(context), m_link(new ImagePickModalLink) {}

ImagePickWindowHost::~ImagePickWindowHost()
{
    delete m_link;
}

bool ImagePickWindowHost::mounted() const
{
    return m_context && m_context->window();
}

bool ImagePickWindowHost::sheet() const
{
    QQuickWindow *window = m_context ? m_context->window() : nullptr;
    return window && ScreenSize::shouldUseBottomSheet(window->width(), window->height());
}

QString ImagePickWindowHost::nameFilter(const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns.append(QStringLiteral("*.") + extension);
    return QStringLiteral("Images and videos (") + patterns.join(u' ') + u')';
}

QCoro::Task<std::optional<QString>> ImagePickWindowHost::pickFile(QStringList extensions)
{
    const QStringList filters{nameFilter(extensions)};
    const QList<QUrl> chosen = co_await m_files.pick(filters, false);
    const QString path = chosen.isEmpty() ? QString() : chosen.first().toLocalFile();
    if (path.isEmpty())
        co_return std::nullopt;
    co_return path;
}

void ImagePickWindowHost::showConversionProgress(std::function<void()> built)
{
    OverlayHost *host = OverlayHost::forContext(m_context);
    if (!host)
        return;
    m_link->onBuilt = std::move(built);
    const QVariantMap view{{QStringLiteral("link"), QVariant::fromValue<QObject *>(m_link)}};
    QVariantMap properties;
    QUrl route;
    if (sheet()) {
        SheetOptions options;
        options.isDismissible = false;
        options.enableDrag = false;
        options.showHandle = false;
        AppHaptics::bottomSheet();
        route = AppBottomSheet::sheetRouteUrl();
        properties = AppBottomSheet::routeProperties(QVariant(conversionViewUrl()), view, options);
    } else {
        CustomDialogOptions options;
        options.barrierDismissible = false;
        options.backgroundColor = Theme::instance().palette().surface;
        options.maxWidth = 420;
        route = AppDialog::dialogRouteUrl();
        properties = AppDialog::customRouteProperties(QVariant(conversionViewUrl()), view, options);
    }
    m_conversionModal = host->start(route, properties, nullptr, [](const OverlayHost::Result &) {});
}

void ImagePickWindowHost::closeConversionProgress()
{
    OverlayHost *host = OverlayHost::forContext(m_context);
    if (host && m_conversionModal != 0)
        host->finish(m_conversionModal, QVariant());
    m_conversionModal = 0;
}

void ImagePickWindowHost::showError(const QString &message)
{
    if (mounted())
        AppToast::error(m_context->window(), message);
}

QCoro::Task<std::optional<QString>> ImagePickWindowHost::openCropper(QByteArray source, CropShape shape, QString title)
{
    OverlayHost *host = OverlayHost::forContext(m_context);
    if (!host)
        co_return std::nullopt;
    const bool asSheet = sheet();
    const QVariantMap view{{QStringLiteral("sourceBytes"), source},
                           {QStringLiteral("shape"), int(shape)},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("isSheet"), asSheet}};
    QVariantMap properties;
    QUrl route;
    if (asSheet) {
        SheetOptions options;
        options.backgroundColor = Theme::instance().palette().surface;
        options.maxHeightFraction = kImagePickCropperSheetHeight;
        AppHaptics::bottomSheet();
        route = AppBottomSheet::sheetRouteUrl();
        properties = AppBottomSheet::routeProperties(QVariant(cropperViewUrl()), view, options);
    } else {
        CustomDialogOptions options;
        options.barrierDismissible = false;
        route = AppDialog::dialogRouteUrl();
        properties = AppDialog::customRouteProperties(QVariant(cropperViewUrl()), view, options);
    }
    const OverlayHost::Result result = co_await host->open(route, properties, m_context.data());
    const QString path = result ? result->toString() : QString();
    if (path.isEmpty())
        co_return std::nullopt;
    co_return path;
}
