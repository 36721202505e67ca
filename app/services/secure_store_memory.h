#pragma once

#include "services/secure_store.h"

#include <QHash>

// A secure store held in memory, for tests and for runs that must not touch the user's keychain.
class SecureStoreMemory : public SecureStore {
public:
    QCoro::Task<SecureStoreResult> read(QString key) override;
    QCoro::Task<SecureStoreResult> write(QString key, QString value) override;
    QCoro::Task<SecureStoreResult> remove(QString key) override;

    const QHash<QString, QString> &entries() const { return m_entries; }

private:
    QHash<QString, QString> m_entries;
};
