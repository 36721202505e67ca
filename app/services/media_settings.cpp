#include "services/media_settings.h"

#include <QtGlobal>

namespace {

struct MediaSettingsValues {
    QUrl gifServiceUrl;
    QString gifServiceKey;
    QString gifMediaDomain;

    MediaSettingsValues()
    {
        gifServiceUrl = QUrl(qEnvironmentVariable("KORVEL_GIF_SERVICE_URL"));
        gifServiceKey = qEnvironmentVariable("KORVEL_GIF_SERVICE_KEY");
        gifMediaDomain = qEnvironmentVariable("KORVEL_GIF_MEDIA_DOMAIN", MediaSettings::defaultGifMediaDomain).toLower();
    }
};

MediaSettingsValues &mediaSettingsValues()
{
    static MediaSettingsValues values;
    return values;
}

} // namespace

QUrl MediaSettings::gifServiceUrl() { return mediaSettingsValues().gifServiceUrl; }
QString MediaSettings::gifServiceKey() { return mediaSettingsValues().gifServiceKey; }
QString MediaSettings::gifMediaDomain() { return mediaSettingsValues().gifMediaDomain; }
void MediaSettings::setGifServiceUrl(const QUrl &url) { mediaSettingsValues().gifServiceUrl = url; }
void MediaSettings::setGifServiceKey(const QString &key) { mediaSettingsValues().gifServiceKey = key; }
void MediaSettings::setGifMediaDomain(const QString &domain) { mediaSettingsValues().gifMediaDomain = domain.toLower(); }
void MediaSettings::reset() { mediaSettingsValues() = MediaSettingsValues(); }
