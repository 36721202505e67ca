#pragma once

#include <QString>

// The message table: every visible text in Uzbek (the default), Russian or English.
// A table is bound to one language; code away from any view reads the current table.
class AppLocalizations {
public:
    explicit AppLocalizations(const QString &locale = QStringLiteral("uz"));

    // The table last loaded (or a Uzbek one when none was loaded yet).
    static AppLocalizations current();
    // Makes a table for the locale the current one and returns it.
    static AppLocalizations load(const QString &locale);

    // "uz", "ru" or "en" for the client's languages: the locale's language subtag.
    QString localeName() const { return m_language; }

    // The text of the table's language: Uzbek for "uz", Russian for "ru", English otherwise.
    QString tr(const QString &en, const QString &ru, const QString &uz) const;

    QString user() const;
    QString socialPlatformYouTube() const;
    QString welcomeNotificationTitle() const;
    QString welcomeToKorvel() const { return welcomeNotificationTitle(); }

private:
    QString m_language;
};
