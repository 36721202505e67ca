#pragma once

#include <QString>
#include <QStringList>

class UserNameFont;

// The fonts that ship inside the library (Qt resources below ":/korvel/fonts"). Inter and the
// six icon fonts are registered at start; a name font is registered on its first use.
class AppFonts {
public:
    // Registers Inter and the icon fonts once; true when every file loaded under the family its
    // callers ask for. Later calls return the first result.
    static bool registerStartupFonts();
    // Registers the file of a name font on its first use and makes its "NameFont..." family
    // resolve to it. True when that family is available now; false for the default font or a
    // file that did not load (the fallback chain then applies).
    static bool ensureNameFont(const UserNameFont &font);

    // Resource paths, for checks and measurements.
    static QStringList startupFontFiles();
    static QString nameFontFile(const UserNameFont &font);

    // The families with the file family of each registered name font placed right after the
    // name it stands for, so the name font wins over the rest of the chain.
    static QStringList withFileFamilies(const QStringList &families);

    // Family names of the icon fonts, by style.
    static const QStringList &iconFamilies();
    // Forgets what was registered (tests and benchmarks start over with it).
    static void resetForTests();
};
