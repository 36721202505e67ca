#include "services/app_release_info.h"

#include "models/json_read.h"

#include <QJsonDocument>

std::optional<AppReleaseInfo> AppReleaseInfo::fromJson(const QJsonObject &json)
{
    AppReleaseInfo info;
    // Without its version the release cannot be compared; an invented one would offer
    // (and possibly force) an update to nothing in particular.
    const std::optional<QString> current = JsonRead::anyAsText(json.value(QLatin1String("current_version")));
    if (!current || current->trimmed().isEmpty())
        return std::nullopt;
    info.currentVersion = *current;

    const QJsonValue size = json.value(QLatin1String("file_size"));
    if (!size.isUndefined() && !size.isNull()) {
        if (!size.isDouble())
            return std::nullopt;
        info.fileSize = JsonRead::int64(size, 0);
    }
    info.minVersion = JsonRead::anyAsText(json.value(QLatin1String("min_version")));
    if (info.minVersion && info.minVersion->trimmed().isEmpty())
        info.minVersion.reset();
    info.downloadUrl = JsonRead::anyAsText(json.value(QLatin1String("download_url"))).value_or(QString());
    info.releaseNotes = JsonRead::anyAsText(json.value(QLatin1String("release_notes"))).value_or(QString());
    info.forceUpdate = json.value(QLatin1String("force_update")) == QJsonValue(true);
    info.sha256 = JsonRead::anyAsText(json.value(QLatin1String("sha256"))).value_or(QString());
    return info;
}

AppReleaseFeed AppReleaseFeed::read(const QString &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8());
    if (!document.isObject())
        return {Outcome::notAnObject, std::nullopt};
    if (document.object().isEmpty())
        return {Outcome::empty, std::nullopt};
    std::optional<AppReleaseInfo> release = AppReleaseInfo::fromJson(document.object());
    if (!release)
        return {Outcome::unusable, std::nullopt};
    return {Outcome::release, std::move(release)};
}
