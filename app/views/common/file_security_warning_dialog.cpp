#include "views/common/file_security_warning_dialog.h"

#include "config/app_haptics.h"
#include "config/screen_size.h"
#include "config/theme.h"
#include "views/common/app_bottom_sheet.h"
#include "views/common/app_dialog.h"
#include "views/common/overlay_host.h"

#include <QQuickWindow>

namespace {
constexpr double kSecurityDialogMaxWidth = 440;
}

const QUrl &FileSecurityWarningDialog::viewUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/FileSecurityWarningDialog.qml"));
    return url;
}

std::pair<QUrl, QVariantMap> FileSecurityWarningDialog::route(const QString &fileName, double windowWidth,
                                                              double windowHeight)
{
    const bool sheet = ScreenSize::shouldUseBottomSheet(windowWidth, windowHeight);
    const QVariantMap view{{QStringLiteral("fileName"), fileName},
                           {QStringLiteral("isBottomSheet"), sheet},
                           {QStringLiteral("mobile"), ScreenSize::isMobile(windowWidth, windowHeight)}};
    if (sheet) {
        SheetOptions options;
        options.backgroundColor = Theme::instance().palette().surface;
        return {AppBottomSheet::sheetRouteUrl(), AppBottomSheet::routeProperties(QVariant(viewUrl()), view, options)};
    }
    CustomDialogOptions options;
    options.barrierDismissible = true;
    options.maxWidth = kSecurityDialogMaxWidth;
    return {AppDialog::dialogRouteUrl(), AppDialog::customRouteProperties(QVariant(viewUrl()), view, options)};
}

QCoro::Task<std::optional<bool>> FileSecurityWarningDialog::show(QPointer<QObject> context, QString fileName)
{
    OverlayHost *host = OverlayHost::forContext(context.data());
    if (!host || !host->window())
        co_return std::nullopt;
    const auto [url, properties] = route(fileName, host->window()->width(), host->window()->height());
    if (url == AppBottomSheet::sheetRouteUrl())
        AppHaptics::bottomSheet();
    const QUrl routeUrl = url;
    const QVariantMap initial = properties;
    const OverlayHost::Result result = co_await host->open(routeUrl, initial, context);
    // Only an answer that is a flag counts; anything else was a dismissal.
    if (!result || result->metaType() != QMetaType::fromType<bool>())
        co_return std::nullopt;
    co_return result->toBool();
}
