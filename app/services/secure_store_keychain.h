#pragma once

#include "services/secure_store.h"

// The platform's keychain through qtkeychain: the Secret Service (libsecret) on Linux, the
// Credential Manager on Windows. Its plaintext fallback stays off, so a machine without a
// working keychain reports failures instead of writing secrets to a settings file.
class SecureStoreKeychain : public SecureStore {
public:
    explicit SecureStoreKeychain(QString service = QStringLiteral("Korvel"));

    QCoro::Task<SecureStoreResult> read(QString key) override;
    QCoro::Task<SecureStoreResult> write(QString key, QString value) override;
    QCoro::Task<SecureStoreResult> remove(QString key) override;

private:
    QString m_service;
};
