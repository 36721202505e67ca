#pragma once

#include "views/common/emoji_rules.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The emoji rules the emoji view binds to.
class EmojiRulesView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE int decodeWidth(const QString &address, double size, double devicePixelRatio) const
    {
        const int width = EmojiRules::pictureDecodeWidth(address, size, devicePixelRatio);
        return width > 0 ? width : -1;
    }
};
