#pragma once

// Stand-ins shared by the sign-in tests: reachability that always allows, a secure store that
// remembers every value written, and a browser that only records what it was asked to open.
#include "services/api_reachability.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "services/url_launcher.h"

#include <QCoroTask>
#include <QStringList>
#include <QUrl>

namespace {

constexpr int kWaitMs = 10000; // only a bound on real loopback I/O, never a timing assumption

class AllowingReachability final : public ApiReachability {
public:
    bool canPerformOnlineAction() const override { return true; }
    void reportNetworkSuccess() override {}
    void reportServerDown() override {}
    void reportNetworkFailure() override {}
    void registerOnTransportSwitched(std::function<void()>) override {}
};

// Keeps every value written, so a test knows each secret that passed through the store.
class RecordingStore final : public SecureStoreMemory {
public:
    QStringList written;

    QCoro::Task<SecureStoreResult> write(QString key, QString value) override
    {
        if (key != StorageService::deviceIdKey)
            written.append(value);
        const SecureStoreResult result = co_await SecureStoreMemory::write(key, value);
        co_return SecureStoreResult(result);
    }
};

// A browser that only remembers the address it was asked to open.
class RecordingLauncher final : public UrlLauncher {
public:
    RecordingLauncher() { UrlLauncher::setOverride(this); }
    ~RecordingLauncher() override { UrlLauncher::setOverride(nullptr); }
    bool canLaunch(const QUrl &) const override { return true; }
    bool launch(const QUrl &url) override
    {
        urls.append(url);
        return true;
    }
    QList<QUrl> urls;
};

} // namespace
