#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

// The user's preferences on this machine (theme, language, text size): small named values that
// outlive the process. Opening may take a while on a cold disk; callers cap the wait with their
// own limits. Errors are values: an empty text means success.
class KORVEL_APP_EXPORT PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // Makes the values readable; an error text when the store cannot be used.
    virtual QCoro::Task<QString> open() = 0;
    // The stored value, or an invalid QVariant when the key is missing.
    virtual QVariant value(const QString &key) const = 0;
    // Writes every pair together (an invalid QVariant removes its key); an error text when
    // they could not be stored.
    virtual QCoro::Task<QString> write(QVariantMap values) = 0;

    // The process's store (QSettings, group "preferences"), unless a test installed another.
    static std::shared_ptr<PreferenceStore> shared();
    // nullptr restores the QSettings store.
    static void setShared(std::shared_ptr<PreferenceStore> store);
};

// QSettings under the group "preferences"; QSettings itself caches, so both calls are quick.
class KORVEL_APP_EXPORT SettingsPreferenceStore final : public PreferenceStore {
public:
    QCoro::Task<QString> open() override;
    QVariant value(const QString &key) const override;
    QCoro::Task<QString> write(QVariantMap values) override;
};

// Values in memory, for tests: opening can be held back (holdOpen) and either call can fail.
class KORVEL_APP_EXPORT MemoryPreferenceStore final : public PreferenceStore {
public:
    QVariantMap values;
    QString openError;
    QString writeError;
    int openCount = 0;
    // Every write() as given, in order.
    QList<QVariantMap> writes;

    // open() waits until releaseOpen() is called.
    void holdOpen();
    void releaseOpen();

    QCoro::Task<QString> open() override;
    QVariant value(const QString &key) const override { return values.value(key); }
    QCoro::Task<QString> write(QVariantMap values) override;

private:
    struct Gate;
    std::shared_ptr<Gate> m_gate;
};
