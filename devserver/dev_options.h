#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>

// How a DevServer runs: credentials' lifetimes, client identifiers, the clock, and whether the
// fault-injection control API exists (test mode only).
struct DevServerOptions {
    bool testMode = false;
    // When false, anonymous GETs of the sample reads are answered as the sample user; writes and
    // any request that presents a bearer token are always checked.
    bool requireAuth = false;

    QString signInClientId = QStringLiteral("korvel-desktop");
    QString googleClientId = QStringLiteral("korvel-desktop-google");

    int accessTokenTtlSec = 15 * 60;
    int refreshTokenTtlSec = 30 * 24 * 3600; // also the life of a backend session
    int authorizationCodeTtlSec = 60;
    int ticketTtlSec = 30;
    int heartbeatIntervalMs = 30000;

    // What control calls must present in test mode; empty: a random one per run.
    QByteArray controlToken;

    // Where presigned uploads go (a storage host taking PUTs); empty: this server itself.
    QUrl presignTarget;

    // The files of the sample attachments (/media/files/); empty: a cache folder in a local
    // run, none in test mode (tests make their own with AttachmentFixtures).
    QString attachmentFolder;

    quint16 signInPort = 0;
    quint16 socketPort = 0;

    // The one source of "now" for expiry; tests replace it.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };
};
