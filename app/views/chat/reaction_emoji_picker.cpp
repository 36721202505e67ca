#include "views/chat/reaction_emoji_picker.h"

#include "views/chat/media_picker_overlay.h"
#include "views/chat/media_picker_placement.h"
#include "views/common/app_dialog.h"

#include <QQmlEngine>

const QUrl &ReactionEmojiPicker::contentUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/ReactionPickerContent.qml"));
    return url;
}

std::optional<QString> ReactionEmojiPicker::chosenEmoji(const std::optional<QVariant> &result)
{
    if (!result || result->metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    const QString text = result->toString();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QCoro::Task<std::optional<QString>> ReactionEmojiPicker::show(QPointer<QObject> context)
{
    const QUrl content = contentUrl();
    const QSizeF size(MediaPickerPlacement::reactionWidth, MediaPickerPlacement::reactionHeight);
    const OverlayHost::Result result = co_await MediaPickerOverlay::show(context, content, {}, size);
    co_return chosenEmoji(result);
}

int ReactionEmojiPicker::show(QObject *context, const QJSValue &options, const QJSValue &callback)
{
    const QJSValue onSelected = options.property(QStringLiteral("onEmojiSelected"));
    QPointer<QJSEngine> engine = qjsEngine(this);
    const auto opened = MediaPickerOverlay::route(
        context, QVariant(contentUrl()), {},
        QSizeF(MediaPickerPlacement::reactionWidth, MediaPickerPlacement::reactionHeight));
    auto deliver = [onSelected, callback, engine](const OverlayHost::Result &result) {
        if (!engine)
            return;
        const std::optional<QString> emoji = chosenEmoji(result);
        if (emoji && onSelected.isCallable())
            onSelected.call({QJSValue(*emoji)});
        if (callback.isCallable())
            callback.call({emoji ? QJSValue(*emoji) : QJSValue(QJSValue::UndefinedValue), QJSValue(!emoji.has_value())});
    };
    OverlayHost *host = opened ? OverlayHost::forContext(context) : nullptr;
    if (!host) {
        deliver(std::nullopt);
        return 0;
    }
    return int(host->start(opened->first, opened->second, context, deliver));
}
