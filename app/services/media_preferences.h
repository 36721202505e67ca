#pragma once

#include "korvel_app_export.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// The preferences store as the media services use it: text values under flat keys. The
// process-wide one is QSettings; tests install a memory one.
class KORVEL_APP_EXPORT MediaPreferences {
public:
    virtual ~MediaPreferences() = default;
    virtual std::optional<QString> value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QString &value) = 0;
    virtual void remove(const QString &key) = 0;
    virtual QStringList keys() const = 0;

    static MediaPreferences &current();
    // nullptr restores QSettings.
    static void setOverride(MediaPreferences *preferences);
};

class KORVEL_APP_EXPORT MemoryMediaPreferences final : public MediaPreferences {
public:
    std::optional<QString> value(const QString &key) const override
    {
        if (const auto it = values.constFind(key); it != values.constEnd())
            return it.value();
        return std::nullopt;
    }
    void setValue(const QString &key, const QString &value) override { values.insert(key, value); }
    void remove(const QString &key) override { values.remove(key); }
    QStringList keys() const override { return values.keys(); }

    QHash<QString, QString> values;
};
