#pragma once

// Stand-ins shared by the sign-in tests: reachability that always allows, a secure store that
// remembers every value written, and a browser that only records what it was asked to open.
#include "loopback_wait.h"
#include "online_reachability.h"
#include "services/api_reachability.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "services/url_launcher.h"
#include "utils/deferred.h"

#include <QCoroTask>
#include <QTest>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {


using AllowingReachability = OnlineReachability;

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

// A coroutine started now and finished later: start() runs it, finish() waits for its result.
template<typename T>
struct Pending {
    std::shared_ptr<std::optional<T>> result = std::make_shared<std::optional<T>>();
    bool done() const { return result->has_value(); }
    const T &value() const { return **result; }
};

template<typename T>
QCoro::Task<void> collect(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out)
{
    T value = co_await std::move(task);
    *out = std::move(value);
}

template<typename T>
Pending<T> start(QCoro::Task<T> task)
{
    Pending<T> pending;
    collect(std::move(task), pending.result);
    return pending;
}

template<typename T>
T finish(const Pending<T> &pending)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return pending.done(); }, kWaitMs));
    return pending.done() ? pending.value() : T{};
}

// Runs a task to its end.
template<typename T>
T run(QCoro::Task<T> task)
{
    return finish(start(std::move(task)));
}

// Waits for a deferred result and reads it.
template<typename T>
T awaitDeferred(const Deferred<T> &deferred)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return deferred.isResolved(); }, kWaitMs));
    auto out = std::make_shared<std::optional<T>>();
    [](Deferred<T> d, std::shared_ptr<std::optional<T>> o) -> QCoro::Task<void> { *o = co_await d; }(deferred, out);
    return out->value_or(T{});
}

} // namespace
