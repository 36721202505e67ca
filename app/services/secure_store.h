#pragma once

#include <QString>
#include <QCoroTask>
#include <optional>

// The outcome of one secure-store operation. A read of an absent key succeeds with no value.
struct SecureStoreResult {
    bool ok = true;
    std::optional<QString> value;
    QString error;

    static SecureStoreResult success(std::optional<QString> value = std::nullopt) { return {true, std::move(value), {}}; }
    static SecureStoreResult failure(QString error) { return {false, std::nullopt, std::move(error)}; }
};

// A platform key-value store for secrets (string values under string keys). Operations may
// take arbitrarily long or never finish; callers put their own time limits on them.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    virtual QCoro::Task<SecureStoreResult> read(QString key) = 0;
    virtual QCoro::Task<SecureStoreResult> write(QString key, QString value) = 0;
    // Removing an absent key succeeds.
    virtual QCoro::Task<SecureStoreResult> remove(QString key) = 0;
};
