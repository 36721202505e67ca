#pragma once

#include <QList>
#include <QString>

// Name markers: the private-use characters U+E000 + i that stand for the i-th person's name
// in a message text, so the accent-name view can draw each name in its owner's style.
class NameMarkers {
public:
    struct Segment {
        QString text;       // plain text, empty for a name
        int nameIndex = -1; // the name drawn here, or -1 for plain text
        bool operator==(const Segment &) const = default;
    };

    static QString marker(int index) { return QString(QChar(char16_t(0xE000 + index))); }

    // Splits a message text at its markers. A marker past the list of names, and any other
    // private-use character, is dropped.
    static QList<Segment> split(const QString &text, int nameCount);
};
