#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What accent-coloured names draw: the legible colour of an accent, and the styled text of a
// name with a suffix or of a template sentence with name markers. Names are laid out from plain
// text: every piece is escaped, private-use characters are removed from names, and markup in a
// name shows literally.
class AccentNameRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    struct Entry {
        QString name;
        QColor color;       // invalid: the fallback colour
        QString fontFamily; // empty: the surrounding family
    };

    // Styled text (Text.StyledText) of the template; a marker past the entries is dropped.
    static QString templateMarkup(const QString &templateText, const QList<Entry> &entries);
    // Styled text of a name followed by a plain suffix; an empty name leaves only the suffix.
    static QString suffixMarkup(const Entry &name, const QString &suffix);
    static QString cleanName(const QString &name);

    // The legible colour of an accent on a surface in the current theme (cached).
    Q_INVOKABLE QColor nameColor(const QColor &accent, const QColor &surface) const;
    Q_INVOKABLE QColor ensureLegible(const QColor &color, bool darkSurface) const;
    Q_INVOKABLE void clearColorCache() const;
    // Entries are maps {name, color, fontFamily}.
    Q_INVOKABLE QString markup(const QString &templateText, const QVariantList &entries) const;
    Q_INVOKABLE QString suffixed(const QString &name, const QColor &color, const QString &fontFamily, const QString &suffix) const
    {
        return suffixMarkup({name, color, fontFamily}, suffix);
    }
};
