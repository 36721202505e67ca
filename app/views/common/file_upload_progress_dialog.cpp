#include "views/common/file_upload_progress_dialog.h"

#include "config/app_haptics.h"
#include "config/screen_size.h"
#include "config/theme.h"
#include "utils/app_formatters.h"
#include "views/common/app_bottom_sheet.h"
#include "views/common/app_dialog.h"
#include "views/common/overlay_host.h"
#include "views/common/upload_progress_holder.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
constexpr double kUploadDialogMaxWidth = 420;
}

const QUrl &FileUploadProgressDialog::viewUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/FileUploadProgressDialog.qml"));
    return url;
}

QColor FileUploadProgressDialog::getColor(const QString &fileName)
{
    return AppFormatters::fileColor(fileName, Theme::instance().palette().primary);
}

std::pair<QUrl, QVariantMap> FileUploadProgressDialog::route(UploadProgressHolder *progress, const QString &fileName,
                                                             qint64 fileSize, double windowWidth, double windowHeight)
{
    const bool sheet = ScreenSize::shouldUseBottomSheet(windowWidth, windowHeight);
    const QVariantMap view{{QStringLiteral("progress"), QVariant::fromValue<QObject *>(progress)},
                           {QStringLiteral("fileName"), fileName},
                           {QStringLiteral("fileSize"), double(fileSize)},
                           {QStringLiteral("isBottomSheet"), sheet},
                           {QStringLiteral("mobile"), ScreenSize::isMobile(windowWidth, windowHeight)}};
    if (sheet) {
        SheetOptions options;
        options.backgroundColor = Theme::instance().palette().surface;
        options.enableDrag = false;
        options.isDismissible = false;
        return {AppBottomSheet::sheetRouteUrl(), AppBottomSheet::routeProperties(QVariant(viewUrl()), view, options)};
    }
    CustomDialogOptions options;
    options.barrierDismissible = false;
    options.maxWidth = kUploadDialogMaxWidth;
    return {AppDialog::dialogRouteUrl(), AppDialog::customRouteProperties(QVariant(viewUrl()), view, options)};
}

QCoro::Task<> FileUploadProgressDialog::show(QPointer<QObject> context, QString fileName, qint64 fileSize,
                                             std::function<void()> onCancel,
                                             std::function<void(QQuickItem *)> onDialogContext,
                                             QPointer<UploadProgressHolder> progress)
{
    OverlayHost *host = OverlayHost::forContext(context.data());
    if (!host || !host->window() || !progress)
        co_return;
    progress->setFallbackName(fileName);
    progress->setFallbackSize(fileSize);
    // Tied to this opening: a later modal on the same holder brings its own.
    QObject guard;
    if (onCancel)
        QObject::connect(progress.data(), &UploadProgressHolder::cancelRequested, &guard, [onCancel] { onCancel(); });
    if (onDialogContext)
        QObject::connect(progress.data(), &UploadProgressHolder::dialogBuilt, &guard,
                         [onDialogContext](QQuickItem *view) { onDialogContext(view); });
    const auto [url, properties] = route(progress, fileName, fileSize, host->window()->width(), host->window()->height());
    if (url == AppBottomSheet::sheetRouteUrl())
        AppHaptics::bottomSheet();
    const QUrl routeUrl = url;
    const QVariantMap initial = properties;
    co_await host->open(routeUrl, initial, context);
}
