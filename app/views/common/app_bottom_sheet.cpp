#include "views/common/app_bottom_sheet.h"

#include "config/app_haptics.h"
#include "views/common/app_dialog.h"

using namespace ModalPresenting;

const QUrl &AppBottomSheet::sheetRouteUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/AppSheetRoute.qml"));
    return url;
}

QVariantMap AppBottomSheet::routeProperties(const QVariant &content, const QVariantMap &contentProperties,
                                            const SheetOptions &options)
{
    QVariantMap properties;
    putContent(properties, content, contentProperties);
    if (options.backgroundColor)
        properties.insert(QStringLiteral("backgroundColor"), *options.backgroundColor);
    properties.insert(QStringLiteral("enableDrag"), options.enableDrag);
    properties.insert(QStringLiteral("barrierDismissible"), options.isDismissible);
    properties.insert(QStringLiteral("maxHeightFraction"), options.maxHeightFraction);
    properties.insert(QStringLiteral("showHandle"), options.showHandle);
    return properties;
}

QCoro::Task<OverlayHost::Result> AppBottomSheet::show(QPointer<QObject> context, QUrl content,
                                                      QVariantMap contentProperties, SheetOptions options)
{
    AppHaptics::bottomSheet();
    const QVariantMap properties = routeProperties(QVariant(content), contentProperties, options);
    const QUrl route = sheetRouteUrl();
    const OverlayHost::Result result = co_await OverlayHost::openIn(context, route, properties, context);
    co_return result;
}

int AppBottomSheet::show(QObject *context, const QJSValue &content, const QVariantMap &options,
                         const QJSValue &callback)
{
    AppHaptics::bottomSheet();
    SheetOptions o;
    o.backgroundColor = colorOption(options, "backgroundColor");
    o.enableDrag = flagOption(options, "enableDrag", true);
    o.isDismissible = flagOption(options, "isDismissible", true);
    o.maxHeightFraction = numberOption(options, "maxHeightFraction").value_or(0.88);
    o.showHandle = flagOption(options, "showHandle", true);
    const QVariantMap properties =
        routeProperties(contentValue(content), options.value(QStringLiteral("properties")).toMap(), o);
    return startWithCallback(this, context, sheetRouteUrl(), properties, callback);
}
