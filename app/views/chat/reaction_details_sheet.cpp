#include "views/chat/reaction_details_sheet.h"

#include "config/screen_size.h"
#include "models/message.h"
#include "views/common/app_bottom_sheet.h"
#include "views/common/app_dialog.h"
#include "views/common/overlay_host.h"

#include <QQuickWindow>
#include <QSizeF>
#include <algorithm>

const QUrl &ReactionDetailsSheet::contentUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/ReactionDetailsContent.qml"));
    return url;
}

QSizeF ReactionDetailsSheet::dialogSize(double windowWidth, double windowHeight, double bottomInset, bool mobile)
{
    const double width = std::clamp(windowWidth - (mobile ? 24 : 32), 0.0, 540.0);
    const double height = std::min(0.85 * std::max(windowHeight - bottomInset - 32, 0.0), 520.0);
    return {width, height};
}

std::pair<QUrl, QVariantMap> ReactionDetailsSheet::route(double windowWidth, double windowHeight,
                                                         const QVariantMap &content)
{
    QVariantMap properties = content;
    const bool sheet = ScreenSize::shouldUseBottomSheet(windowWidth, windowHeight);
    properties.insert(QStringLiteral("isSheet"), sheet);
    if (sheet) {
        SheetOptions options;
        options.maxHeightFraction = 0.8;
        return {AppBottomSheet::sheetRouteUrl(), AppBottomSheet::routeProperties(QVariant(contentUrl()), properties, options)};
    }
    const QSizeF size =
        dialogSize(windowWidth, windowHeight, 0, ScreenSize::classify(windowWidth, windowHeight) == ScreenSize::Mobile);
    CustomDialogOptions options;
    options.maxWidth = size.width();
    options.maxHeight = size.height();
    return {AppDialog::dialogRouteUrl(), AppDialog::customRouteProperties(QVariant(contentUrl()), properties, options)};
}

int ReactionDetailsSheet::show(QObject *context, const QJSValue &options, const QJSValue &callback)
{
    // The two actions stay script functions: the sheet calls them while it is open.
    QVariantMap content;
    for (const char *key : {"message", "members", "currentUser", "currentUserId", "initialEmoji", "onToggleReaction",
                            "onUserTap"}) {
        const QJSValue value = options.property(QLatin1String(key));
        if (value.isCallable())
            content.insert(QLatin1String(key), QVariant::fromValue(value));
        else if (!value.isUndefined())
            content.insert(QLatin1String(key), value.toVariant());
    }
    OverlayHost *host = OverlayHost::forContext(context);
    auto deliver = [callback](const OverlayHost::Result &result) {
        if (callback.isCallable())
            callback.call({QJSValue(QJSValue::UndefinedValue), QJSValue(!result.has_value())});
    };
    if (!host || !host->window()) {
        deliver(std::nullopt);
        return 0;
    }
    const auto [url, properties] = route(host->window()->width(), host->window()->height(), content);
    return int(host->start(url, properties, context, deliver));
}

QVariant ReactionDetailsSheet::messageWithReactions(const QString &messageId, const QVariantList &reactions)
{
    Message message;
    message.id = messageId.toLongLong();
    for (const QVariant &value : reactions) {
        const QVariantMap map = value.toMap();
        MessageReaction reaction;
        reaction.userId = map.value("userId").toString().toLongLong();
        reaction.emoji = map.value("emoji").toString();
        if (map.contains("username")) {
            auto user = std::make_shared<User>();
            user->id = reaction.userId;
            user->username = map.value("username").toString();
            user->displayName = map.value("displayName").toString();
            reaction.user = user;
        }
        message.reactions.append(reaction);
    }
    return QVariant::fromValue(message);
}
