#pragma once

#include "config/app_text_style.h"

#include <QFont>
#include <QList>
#include <QString>
#include <optional>

class AppLocalizations;

// The font a user picked for their name, one of 30; every font is open to every user.
class UserNameFont {
public:
    enum Value {
        defaultFont, comfortaa, unbounded, pacifico, caveat, playfair, russoOne, jetbrainsMono,
        lobster, balsamiqSans, pressStart, kellySlab, rubikBubbles, rubikGlitch, rubikWetPaint,
        rubikVinyl, rubikMonoOne, greatVibes, marckScript, badScript, amaticSc, pangolin,
        stalinistOne, seymourOne, prostoOne, underdog, orelegaOne, yesevaOne, philosopher, poiretOne,
    };
    static constexpr int kCount = 30;

    UserNameFont() : UserNameFont(defaultFont) {}
    explicit UserNameFont(Value value);
    // None, empty, blank or unknown ids give the default font; the id is trimmed, letter case counts.
    static UserNameFont fromId(const QString &id);
    static QList<UserNameFont> all();

    Value value() const { return m_value; }
    // The stored id ("default" for the default font).
    const QString &id() const { return m_id; }
    bool isDefault() const { return m_value == defaultFont; }
    // The family drawn for the name ("NameFontCaveat"); empty for the default font.
    const QString &family() const { return m_family; }
    double sizeFactor() const;
    int weight() const;
    std::optional<double> letterSpacing() const;
    bool italic() const { return m_value == playfair; }

    QString displayName(const AppLocalizations &l10n) const;
    QString localizedSubtitle(const AppLocalizations &l10n) const;

    // The style that draws a name in this font: family (before the fallback chain), size times
    // the factor (14 when the style has none), weight, italic and letter spacing as the font
    // fixes them; everything else stays. The default font returns the style unchanged.
    AppTextStyle applyToStyle(const AppTextStyle &style) const;
    // The same for a QFont; also registers the font's file on its first use.
    QFont applyTo(QFont font) const;

    bool operator==(const UserNameFont &o) const { return m_value == o.m_value; }

private:
    Value m_value;
    QString m_id;
    QString m_family;
};
