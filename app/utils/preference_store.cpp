#include "utils/preference_store.h"

#include "utils/deferred.h"

#include <QSettings>

namespace {

std::shared_ptr<PreferenceStore> &sharedPreferenceSlot()
{
    static std::shared_ptr<PreferenceStore> store;
    return store;
}

const QString kPreferenceGroup = QStringLiteral("preferences/");

} // namespace

std::shared_ptr<PreferenceStore> PreferenceStore::shared()
{
    std::shared_ptr<PreferenceStore> &slot = sharedPreferenceSlot();
    if (!slot)
        slot = std::make_shared<SettingsPreferenceStore>();
    return slot;
}

void PreferenceStore::setShared(std::shared_ptr<PreferenceStore> store)
{
    sharedPreferenceSlot() = std::move(store);
}

QCoro::Task<QString> SettingsPreferenceStore::open()
{
    // A missing file is no error: nothing was saved yet.
    QSettings settings;
    if (settings.status() == QSettings::FormatError)
        co_return QStringLiteral("the preferences file is damaged");
    co_return QString();
}

QVariant SettingsPreferenceStore::value(const QString &key) const
{
    return QSettings().value(kPreferenceGroup + key);
}

QCoro::Task<QString> SettingsPreferenceStore::write(QVariantMap values)
{
    QSettings settings;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.value().isValid())
            settings.setValue(kPreferenceGroup + it.key(), it.value());
        else
            settings.remove(kPreferenceGroup + it.key());
    }
    settings.sync();
    if (settings.status() != QSettings::NoError)
        co_return QStringLiteral("the preferences file cannot be written");
    co_return QString();
}

struct MemoryPreferenceStore::Gate {
    Deferred<bool> released;
};

void MemoryPreferenceStore::holdOpen()
{
    m_gate = std::make_shared<Gate>();
}

void MemoryPreferenceStore::releaseOpen()
{
    if (const std::shared_ptr<Gate> gate = std::exchange(m_gate, nullptr))
        gate->released.resolve(true);
}

QCoro::Task<QString> MemoryPreferenceStore::open()
{
    ++openCount;
    if (const std::shared_ptr<Gate> gate = m_gate)
        co_await gate->released;
    co_return QString(openError);
}

QCoro::Task<QString> MemoryPreferenceStore::write(QVariantMap given)
{
    writes.append(given);
    if (!writeError.isEmpty())
        co_return QString(writeError);
    for (auto it = given.cbegin(); it != given.cend(); ++it) {
        if (it.value().isValid())
            values.insert(it.key(), it.value());
        else
            values.remove(it.key());
    }
    co_return QString();
}
