#include "services/media_preferences.h"

#include <QSettings>

namespace {

class SettingsMediaPreferences final : public MediaPreferences {
public:
    std::optional<QString> value(const QString &key) const override
    {
        const QVariant v = m_settings.value(key);
        if (!v.isValid())
            return std::nullopt;
        return v.toString();
    }
    void setValue(const QString &key, const QString &value) override { m_settings.setValue(key, value); }
    void remove(const QString &key) override { m_settings.remove(key); }
    QStringList keys() const override { return m_settings.childKeys(); }

private:
    mutable QSettings m_settings;
};

MediaPreferences *&mediaPreferencesOverride()
{
    static MediaPreferences *preferences = nullptr;
    return preferences;
}

} // namespace

MediaPreferences &MediaPreferences::current()
{
    if (MediaPreferences *preferences = mediaPreferencesOverride())
        return *preferences;
    static SettingsMediaPreferences settings;
    return settings;
}

void MediaPreferences::setOverride(MediaPreferences *preferences)
{
    mediaPreferencesOverride() = preferences;
}
