#include "views/common/app_dialog.h"

#include "config/screen_size.h"
#include "views/common/app_bottom_sheet.h"
#include "views/common/modal_route.h"

#include <QDebug>
#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickWindow>

namespace ModalPresenting {
void putContent(QVariantMap &properties, const QVariant &content, const QVariantMap &contentProperties)
{
    if (content.metaType() == QMetaType::fromType<QUrl>())
        properties.insert(QStringLiteral("contentUrl"), content);
    else if (content.value<QObject *>())
        properties.insert(QStringLiteral("contentComponent"), content);
    properties.insert(QStringLiteral("contentProperties"), contentProperties);
}

QVariant contentValue(const QJSValue &content)
{
    if (content.isQObject())
        return QVariant::fromValue(content.toQObject());
    const QVariant v = content.toVariant();
    if (v.metaType() == QMetaType::fromType<QUrl>())
        return v;
    if (content.isString() && !content.toString().isEmpty())
        return QUrl(content.toString());
    return {};
}

int startWithCallback(QObject *presenter, QObject *context, const QUrl &route, const QVariantMap &properties,
                      const QJSValue &callback, std::function<QVariant(const OverlayHost::Result &)> convert)
{
    const QPointer<QJSEngine> engine = qjsEngine(presenter);
    const QByteArray name = presenter->metaObject()->className();
    auto deliver = [callback, engine, convert, name](const OverlayHost::Result &result) {
        if (!engine || !callback.isCallable())
            return;
        const QJSValue value = result ? engine->toScriptValue(convert ? convert(result) : *result)
                                      : QJSValue(QJSValue::UndefinedValue);
        const QJSValue answer = callback.call({value, QJSValue(!result.has_value())});
        if (answer.isError())
            qDebug().noquote() << QStringLiteral("[%1] Error in a modal's callback: %2")
                                      .arg(QString::fromLatin1(name), answer.toString());
    };
    OverlayHost *host = OverlayHost::forContext(context);
    if (!host) {
        deliver(std::nullopt);
        return 0;
    }
    return int(host->start(route, properties, context, deliver));
}

std::optional<QColor> colorOption(const QVariantMap &options, const char *key)
{
    const QVariant v = options.value(QLatin1String(key));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    const QColor color = v.metaType() == QMetaType::fromType<QColor>() ? v.value<QColor>() : QColor(v.toString());
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

std::optional<double> numberOption(const QVariantMap &options, const char *key)
{
    const QVariant v = options.value(QLatin1String(key));
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isValid() && !v.isNull() && ok ? std::optional<double>(d) : std::nullopt;
}

bool flagOption(const QVariantMap &options, const char *key, bool fallback)
{
    const QVariant v = options.value(QLatin1String(key));
    return v.isValid() && !v.isNull() ? v.toBool() : fallback;
}
} // namespace ModalPresenting

using namespace ModalPresenting;

const QUrl &AppDialog::dialogRouteUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/AppDialogRoute.qml"));
    return url;
}

const QUrl &AppDialog::customLayoutUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/AppCustomDialogLayout.qml"));
    return url;
}

const QUrl &AppDialog::confirmContentUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/AppConfirmContent.qml"));
    return url;
}

QVariantMap AppDialog::modalRouteProperties(const QVariant &content, const QVariantMap &contentProperties,
                                            const ModalOptions &options)
{
    QVariantMap properties;
    putContent(properties, content, contentProperties);
    properties.insert(QStringLiteral("contentOrigin"), ModalRoute::transformOriginFor(int(options.alignment)));
    if (options.barrierColor)
        properties.insert(QStringLiteral("barrierColor"), *options.barrierColor);
    properties.insert(QStringLiteral("barrierDismissible"), options.barrierDismissible);
    return properties;
}

QVariantMap AppDialog::customRouteProperties(const QVariant &content, const QVariantMap &contentProperties,
                                             const CustomDialogOptions &options)
{
    QVariantMap layout;
    putContent(layout, content, contentProperties);
    layout.insert(QStringLiteral("maxWidth"), options.maxWidth);
    if (options.maxHeight)
        layout.insert(QStringLiteral("maxHeight"), *options.maxHeight);
    if (options.backgroundColor)
        layout.insert(QStringLiteral("backgroundColor"), *options.backgroundColor);
    layout.insert(QStringLiteral("cardOrigin"),
                  ModalRoute::transformOriginFor(int(options.anchorAlignment.value_or(Qt::AlignCenter))));
    ModalOptions route;
    route.barrierDismissible = options.barrierDismissible;
    return modalRouteProperties(QVariant(customLayoutUrl()), layout, route);
}

std::pair<QUrl, QVariantMap> AppDialog::confirmRoute(const ConfirmRequest &request, double windowWidth,
                                                     double windowHeight)
{
    QVariantMap content{{QStringLiteral("title"), request.title},
                        {QStringLiteral("message"), request.message},
                        {QStringLiteral("confirmLabel"), request.confirmLabel},
                        {QStringLiteral("isDestructive"), request.isDestructive}};
    if (request.cancelLabel)
        content.insert(QStringLiteral("cancelLabel"), *request.cancelLabel);
    if (request.icon)
        content.insert(QStringLiteral("icon"), QVariant::fromValue(*request.icon));
    if (ScreenSize::shouldUseBottomSheet(windowWidth, windowHeight)) {
        content.insert(QStringLiteral("isSheet"), true);
        return {AppBottomSheet::sheetRouteUrl(),
                AppBottomSheet::routeProperties(QVariant(confirmContentUrl()), content, SheetOptions{})};
    }
    content.insert(QStringLiteral("isSheet"), false);
    QVariantMap layout;
    putContent(layout, QVariant(confirmContentUrl()), content);
    layout.insert(QStringLiteral("fitContent"), true);
    return {dialogRouteUrl(), modalRouteProperties(QVariant(customLayoutUrl()), layout, ModalOptions{})};
}

QCoro::Task<OverlayHost::Result> AppDialog::showModal(QPointer<QObject> context, QUrl content,
                                                      QVariantMap contentProperties, ModalOptions options)
{
    const QVariantMap properties = modalRouteProperties(QVariant(content), contentProperties, options);
    const QUrl route = dialogRouteUrl();
    const OverlayHost::Result result = co_await OverlayHost::openIn(context, route, properties, context);
    co_return result;
}

QCoro::Task<OverlayHost::Result> AppDialog::showCustom(QPointer<QObject> context, QUrl content,
                                                       QVariantMap contentProperties, CustomDialogOptions options)
{
    const QVariantMap properties = customRouteProperties(QVariant(content), contentProperties, options);
    const QUrl route = dialogRouteUrl();
    const OverlayHost::Result result = co_await OverlayHost::openIn(context, route, properties, context);
    co_return result;
}

QCoro::Task<std::optional<bool>> AppDialog::confirm(QPointer<QObject> context, ConfirmRequest request)
{
    OverlayHost *host = OverlayHost::forContext(context.data());
    if (!host || !host->window())
        co_return std::nullopt;
    const auto [route, properties] = confirmRoute(request, host->window()->width(), host->window()->height());
    const QUrl url = route;
    const QVariantMap initial = properties;
    const OverlayHost::Result result = co_await host->open(url, initial, context);
    if (!result)
        co_return std::nullopt;
    co_return result->toBool();
}

int AppDialog::showModal(QObject *context, const QJSValue &content, const QVariantMap &options,
                         const QJSValue &callback)
{
    ModalOptions o;
    if (const auto alignment = numberOption(options, "alignment"))
        o.alignment = Qt::Alignment(int(*alignment));
    o.barrierColor = colorOption(options, "barrierColor");
    o.barrierDismissible = flagOption(options, "barrierDismissible", true);
    const QVariantMap properties =
        modalRouteProperties(contentValue(content), options.value(QStringLiteral("properties")).toMap(), o);
    return startWithCallback(this, context, dialogRouteUrl(), properties, callback);
}

int AppDialog::showCustom(QObject *context, const QJSValue &content, const QVariantMap &options,
                          const QJSValue &callback)
{
    CustomDialogOptions o;
    if (const auto alignment = numberOption(options, "anchorAlignment"))
        o.anchorAlignment = Qt::Alignment(int(*alignment));
    o.backgroundColor = colorOption(options, "backgroundColor");
    o.barrierDismissible = flagOption(options, "barrierDismissible", true);
    o.maxHeight = numberOption(options, "maxHeight");
    o.maxWidth = numberOption(options, "maxWidth").value_or(480);
    const QVariantMap properties =
        customRouteProperties(contentValue(content), options.value(QStringLiteral("properties")).toMap(), o);
    return startWithCallback(this, context, dialogRouteUrl(), properties, callback);
}

int AppDialog::confirm(QObject *context, const QString &title, const QString &message, const QString &confirmLabel,
                       const QVariantMap &options, const QJSValue &callback)
{
    ConfirmRequest request{title, message, confirmLabel, std::nullopt, std::nullopt,
                           flagOption(options, "isDestructive", false)};
    const QVariant cancel = options.value(QStringLiteral("cancelLabel"));
    if (cancel.isValid() && !cancel.isNull())
        request.cancelLabel = cancel.toString();
    const QVariant icon = options.value(QStringLiteral("icon"));
    if (icon.metaType() == QMetaType::fromType<AppIconData>())
        request.icon = icon.value<AppIconData>();
    OverlayHost *host = OverlayHost::forContext(context);
    const QQuickWindow *window = host ? host->window() : nullptr;
    const auto [route, properties] =
        confirmRoute(request, window ? window->width() : 0, window ? window->height() : 0);
    return startWithCallback(this, context, route, properties, callback,
                             [](const OverlayHost::Result &result) { return QVariant(result->toBool()); });
}
