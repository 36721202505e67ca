#pragma once

#include "korvel_app_export.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// One release of the Windows client as the update feed describes it.
struct KORVEL_APP_EXPORT AppReleaseInfo {
    QString currentVersion;
    // None when the feed names no minimum: then nothing is mandatory by version.
    std::optional<QString> minVersion;
    // An absolute https address, or a path below the backend's file store.
    QString downloadUrl;
    QString releaseNotes;
    bool forceUpdate = false;
    qint64 fileSize = 0;
    QString sha256; // hexadecimal

    // None for an unusable feed: not an object with a current_version, or a file_size that
    // is present but not a number. Text fields take the text form of any scalar.
    static std::optional<AppReleaseInfo> fromJson(const QJsonObject &json);
};

// What the body of a successful feed answer gives.
struct KORVEL_APP_EXPORT AppReleaseFeed {
    enum class Outcome {
        release,     // a usable release
        empty,       // an empty object: nothing to say
        notAnObject, // not JSON, or JSON of another kind
        unusable,    // an object AppReleaseInfo::fromJson refuses
    };
    Outcome outcome;
    std::optional<AppReleaseInfo> release; // with Outcome::release

    static AppReleaseFeed read(const QString &body);
};
