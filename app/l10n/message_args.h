#pragma once

#include <QString>
#include <QVariant>

// How the message table treats the arguments of its keys.
class MessageArgs {
public:
    // The Russian noun form for n: "one" for 1, 21, 101; "few" for 2-4, 22-24; "many" otherwise.
    static QString ruPlural(qint64 n, const QString &one, const QString &few, const QString &many);

    // A caller's text with the private-use characters (U+E000 to U+F8FF) removed: the table
    // uses them as name markers, so a name must not smuggle one into a message.
    static QString text(const QString &value);
    // A name marker passed on purpose (one private-use character) stays; anything else is
    // cleaned like text().
    static QString marker(const QString &value);
    // Any value by its text form, cleaned like text().
    static QString any(const QVariant &value);

    static bool isPrivateUse(QChar c) { return c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF; }
};
