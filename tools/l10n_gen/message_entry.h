#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One parameter of a message key: its kind in the data file ("int", "text", "any",
// "marker"; "bool" only for hand-written methods) and its name.
struct MessageParam {
    QString type;
    QString name;
};

// A piece of one language's text: fixed words, an argument, or a count-dependent choice.
struct MessagePiece {
    enum class Kind { literal, argument, plural };
    Kind kind = Kind::literal;
    QString text;      // literal
    QString name;      // argument / plural: the parameter's name
    QStringList forms; // plural
};

// One language's text of a key, as written and as pieces.
struct MessageForm {
    bool present = false;
    QString source; // the text between the quotes, escapes kept
    QList<MessagePiece> pieces;
};

// One line of a data file.
struct MessageEntry {
    enum class Kind { key, method, emojiRow };
    Kind kind = Kind::key;
    QString name; // the key, the method, or the emoji's catalogue name
    QList<MessageParam> params;
    MessageForm forms[3]; // English, Russian, Uzbek: the order of AppLocalizations::tr
    QString file;
    int line = 0;

    const MessageParam *param(const QString &paramName) const
    {
        for (const auto &p : params)
            if (p.name == paramName)
                return &p;
        return nullptr;
    }
};
