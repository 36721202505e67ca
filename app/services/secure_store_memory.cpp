#include "services/secure_store_memory.h"

QCoro::Task<SecureStoreResult> SecureStoreMemory::read(QString key)
{
    const auto it = m_entries.constFind(key);
    co_return SecureStoreResult::success(it == m_entries.constEnd() ? std::nullopt : std::optional<QString>(*it));
}

QCoro::Task<SecureStoreResult> SecureStoreMemory::write(QString key, QString value)
{
    m_entries.insert(key, value);
    co_return SecureStoreResult::success();
}

QCoro::Task<SecureStoreResult> SecureStoreMemory::remove(QString key)
{
    m_entries.remove(key);
    co_return SecureStoreResult::success();
}
