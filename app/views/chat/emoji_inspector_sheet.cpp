#include "views/chat/emoji_inspector_sheet.h"

#include "config/screen_size.h"
#include "views/common/app_bottom_sheet.h"
#include "views/common/app_dialog.h"
#include "views/common/overlay_host.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace {
const QString reactResult = QStringLiteral("react");
}

const QUrl &EmojiInspectorSheet::contentUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/EmojiInspectorContent.qml"));
    return url;
}

std::pair<QUrl, QVariantMap> EmojiInspectorSheet::route(double windowWidth, double windowHeight, const QString &emoji,
                                                        bool hasReacted, bool canReact)
{
    const bool sheet = ScreenSize::shouldUseBottomSheet(windowWidth, windowHeight);
    const QVariantMap content{{"emoji", emoji}, {"hasReacted", hasReacted}, {"canReact", canReact}, {"isSheet", sheet}};
    if (sheet)
        return {AppBottomSheet::sheetRouteUrl(), AppBottomSheet::routeProperties(QVariant(contentUrl()), content, {})};
    CustomDialogOptions options;
    options.maxWidth = 400;
    return {AppDialog::dialogRouteUrl(), AppDialog::customRouteProperties(QVariant(contentUrl()), content, options)};
}

QCoro::Task<bool> EmojiInspectorSheet::show(QPointer<QObject> context, QString emoji, bool hasReacted, bool canReact)
{
    OverlayHost *host = OverlayHost::forContext(context.data());
    if (!host || !host->window())
        co_return false;
    const auto [url, properties] = route(host->window()->width(), host->window()->height(), emoji, hasReacted, canReact);
    const QUrl routeUrl = url;
    const QVariantMap initial = properties;
    const OverlayHost::Result result = co_await host->open(routeUrl, initial, context);
    co_return result && result->toString() == reactResult;
}

int EmojiInspectorSheet::show(QObject *context, const QString &emoji, const QJSValue &options,
                              const QJSValue &callback)
{
    const QJSValue onReact = options.property(QStringLiteral("onReact"));
    const bool hasReacted = options.property(QStringLiteral("hasReacted")).toBool();
    QPointer<QJSEngine> engine = qjsEngine(this);
    auto deliver = [onReact, callback, engine](const OverlayHost::Result &result) {
        if (!engine)
            return;
        // Closed first, then the owner toggles its reaction.
        if (result && result->toString() == reactResult && onReact.isCallable())
            onReact.call();
        if (callback.isCallable())
            callback.call({QJSValue(QJSValue::UndefinedValue), QJSValue(!result.has_value())});
    };
    OverlayHost *host = OverlayHost::forContext(context);
    if (!host || !host->window()) {
        deliver(std::nullopt);
        return 0;
    }
    const auto [url, properties] =
        route(host->window()->width(), host->window()->height(), emoji, hasReacted, onReact.isCallable());
    return int(host->start(url, properties, context, deliver));
}
