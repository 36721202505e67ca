#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The picture rules the message views bind to: the media rule, the sticker code of a message,
// the custom emoji tag a widget shows and the one-line emoji text of previews.
class MarkdownMedia : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Installs the picture providers the markup of these views names (the engine makes its one
    // instance only through here).
    static MarkdownMedia *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE static bool allows(const QString &address);
    // {valid, id, url, name, format, animated} of a sticker message whose asset address the
    // media rule allows; animated also when the address (without its query) ends in ".gif".
    Q_INVOKABLE static QVariantMap sticker(const QString &content);
    // The tag an emoji view shows: "<:name:id>" or "<a:name:id>", with "|url" only for an
    // address the media rule allows.
    Q_INVOKABLE static QString customEmojiTag(const QString &id, const QString &name, const QString &url, bool animated);
    // A custom emoji's size in text of `fontSize` pixels (20..48) and a preview emoji's
    // (16..32); a font size of 0 or less stands for the default.
    Q_INVOKABLE static double inlineEmojiSize(double fontSize, bool mobile);
    Q_INVOKABLE static double previewEmojiSize(double fontSize);
    // The preview line as styled text: escaped text, custom emoji and known shortcodes as
    // pictures of `emojiSize` pixels; tags whose picture is unknown show as ":name:". Called on
    // the instance, so that its engine has the picture provider the markup names.
    Q_INVOKABLE QString emojiTextMarkup(const QString &text, double emojiSize) const;
    static QString emojiText(const QString &text, double emojiSize);
    // A picture the backend's media host serves ("<backend>/media/<kind>/<name>"), for samples.
    Q_INVOKABLE static QString backendMedia(const QString &kind, const QString &name);
};
