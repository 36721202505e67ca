#include "views/chat/media_picker_overlay.h"

#include "config/screen_size.h"
#include "views/chat/media_picker_placement.h"
#include "views/common/app_bottom_sheet.h"
#include "views/common/app_dialog.h"

#include <QQuickItem>
#include <QQuickWindow>

const QUrl &MediaPickerOverlay::cardRouteUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/MediaPickerCardRoute.qml"));
    return url;
}

const QUrl &MediaPickerOverlay::sheetBodyUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/MediaPickerSheetBody.qml"));
    return url;
}

std::optional<QRectF> MediaPickerOverlay::anchorRect(QObject *context)
{
    auto *item = qobject_cast<QQuickItem *>(context);
    if (!item || !item->window() || !item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return std::nullopt;
    return item->mapRectToItem(item->window()->contentItem(), QRectF(0, 0, item->width(), item->height()));
}

std::optional<std::pair<QUrl, QVariantMap>> MediaPickerOverlay::route(QObject *context, const QVariant &content,
                                                                      const QVariantMap &contentProperties,
                                                                      QSizeF requested)
{
    OverlayHost *host = OverlayHost::forContext(context);
    QQuickWindow *window = host ? host->window() : nullptr;
    if (!window)
        return std::nullopt;
    if (ScreenSize::shouldUseBottomSheet(window->width(), window->height())) {
        QVariantMap body;
        ModalPresenting::putContent(body, content, contentProperties);
        body.insert(QStringLiteral("requestedHeight"), requested.height());
        SheetOptions options;
        options.maxHeightFraction = 0.95;
        return std::pair{AppBottomSheet::sheetRouteUrl(),
                         AppBottomSheet::routeProperties(QVariant(sheetBodyUrl()), body, options)};
    }
    const std::optional<QRectF> anchor = anchorRect(context);
    if (!anchor)
        return std::nullopt;
    QVariantMap properties;
    ModalPresenting::putContent(properties, content, contentProperties);
    properties.insert(QStringLiteral("anchorRect"), *anchor);
    properties.insert(QStringLiteral("requestedWidth"), requested.width());
    properties.insert(QStringLiteral("requestedHeight"), requested.height());
    return std::pair{cardRouteUrl(), properties};
}

QCoro::Task<OverlayHost::Result> MediaPickerOverlay::show(QPointer<QObject> context, QUrl content,
                                                          QVariantMap contentProperties, QSizeF requested)
{
    const auto opened = route(context.data(), QVariant(content), contentProperties, requested);
    if (!opened)
        co_return std::nullopt;
    const QUrl url = opened->first;
    const QVariantMap properties = opened->second;
    const OverlayHost::Result result = co_await OverlayHost::openIn(context, url, properties, context);
    co_return result;
}

int MediaPickerOverlay::show(QObject *context, const QJSValue &content, const QVariantMap &options,
                             const QJSValue &callback)
{
    const QSizeF requested(ModalPresenting::numberOption(options, "width").value_or(MediaPickerPlacement::defaultWidth),
                           ModalPresenting::numberOption(options, "height").value_or(MediaPickerPlacement::defaultHeight));
    const auto opened = route(context, ModalPresenting::contentValue(content),
                              options.value(QStringLiteral("properties")).toMap(), requested);
    if (!opened) {
        // No anchor: nothing shows and the answer is "dismissed" at once.
        ModalPresenting::startWithCallback(this, nullptr, QUrl(), {}, callback);
        return 0;
    }
    return ModalPresenting::startWithCallback(this, context, opened->first, opened->second, callback);
}

QVariantMap MediaPickerOverlay::placement(double screenWidth, double screenHeight, double bottomInset,
                                          const QRectF &anchor, double width, double height)
{
    const MediaPickerCardPlacement p =
        MediaPickerPlacement::anchoredCard(QSizeF(screenWidth, screenHeight), bottomInset, anchor, QSizeF(width, height));
    return {{"x", p.card.x()},
            {"y", p.card.y()},
            {"width", p.card.width()},
            {"height", p.card.height()},
            {"originX", p.growthOrigin.x()},
            {"originY", p.growthOrigin.y()}};
}

double MediaPickerOverlay::sheetHeight(double screenHeight, double bottomInset, double requestedHeight)
{
    return MediaPickerPlacement::sheetHeight(screenHeight, bottomInset, requestedHeight);
}
