#pragma once

#include "l10n/app_localizations.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

// A fixed "now" and local zone for formatters; both are restored after each test.
class ClockFixture : public ::testing::Test {
protected:
    static QDateTime utc(const char *iso)
    {
        QDateTime t = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
        t.setTimeSpec(Qt::UTC);
        return t;
    }
    // The UTC instant of a wall-clock time in the current test zone.
    static QDateTime local(const char *iso)
    {
        const QDateTime wall = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
        return AppClock::localDateTime(wall.date(), wall.time()).toUTC();
    }
    void setNow(const QDateTime &now)
    {
        AppClock::setOverride([now] { return now; });
    }
    void setZone(const char *iana) { AppClock::setTimeZoneOverride(QTimeZone(QByteArray(iana))); }
    void TearDown() override
    {
        AppClock::setOverride({});
        AppClock::setTimeZoneOverride(std::nullopt);
    }

    const AppLocalizations en{QStringLiteral("en")};
    const AppLocalizations ru{QStringLiteral("ru")};
    const AppLocalizations uz{QStringLiteral("uz")};
};
