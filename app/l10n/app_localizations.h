#pragma once

#include "l10n/message_table.h"

#include <QString>
#include <QStringList>
#include <optional>

// The message table: every visible text in Uzbek (the default), Russian or English.
// A table is bound to one language for its whole life; another language is another table.
// The keys come from app/l10n/*.l10n (generated into MessageTable); the operations below
// are the mechanism and the keys that need code.
class AppLocalizations : public MessageTable {
public:
    explicit AppLocalizations(const QString &locale = QStringLiteral("uz"));

    // The table last loaded, or a Uzbek one (not stored) when none was loaded yet. Code away
    // from any view takes its texts from here.
    static AppLocalizations current();
    // Makes a table for the locale the current one and returns it; QML texts follow.
    static AppLocalizations load(const QString &locale);
    // True for a locale whose language is one of the client's: "uz", "en", "ru".
    static bool isSupported(const QString &locale);
    // The client's languages, in the order the language menus list them.
    static QStringList supportedLocales() { return {QStringLiteral("uz"), QStringLiteral("en"), QStringLiteral("ru")}; }
    // The canonical language code of a locale ("ru_RU" gives "ru", "iw" gives "he").
    static QString canonicalLanguageCode(const QString &locale);

    // The canonical language code of the table's locale, without script or country.
    QString localeName() const { return m_localeName; }

    // The text of the table's language: Uzbek for "uz", Russian for "ru", English otherwise.
    QString tr(const QString &en, const QString &ru, const QString &uz) const;

    // The text for a failed request (status 0 when no response came).
    QString apiFailure(const QString &message, int statusCode, std::optional<qint64> retryAfterSeconds) const;
    // Seconds in at most two units: 59s, 1m 1s, 1h 59m.
    QString formatSecondsCompact(qint64 seconds) const;
    // The country of a wallet partner by its two-letter code, "International" for others.
    QString partnerCountryName(const QString &code) const;
    QString joinGroupForEmeraldsBtn(qint64 price, bool monthly) const;
    // File size unit 0 (bytes) to 4 (terabytes); the index is clamped.
    QString fileSizeUnit(qint64 index) const;

private:
    QString m_localeName;
};
