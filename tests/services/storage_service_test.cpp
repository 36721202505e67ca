#include "log_capture.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "utils/app_clock.h"
#include "utils/deferred.h"
#include "utils/manual_app_timer.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A secure store whose operations can fail or hang per kind ("read", "write", "remove") or per
// kind and key ("write refresh_token"). A hung call waits until release(); a hung read then
// answers what was stored when it was asked.
class FakeSecureStore : public SecureStore {
public:
    QHash<QString, QString> entries;
    QStringList calls;
    QSet<QString> failing;
    QSet<QString> hanging;

    QCoro::Task<SecureStoreResult> read(QString key) override
    {
        calls << QStringLiteral("read ") + key;
        const auto it = entries.constFind(key);
        const std::optional<QString> value = it == entries.constEnd() ? std::nullopt : std::optional<QString>(*it);
        co_await gate(QStringLiteral("read"), key);
        if (matches(failing, QStringLiteral("read"), key))
            co_return SecureStoreResult::failure(QStringLiteral("read refused"));
        co_return SecureStoreResult::success(value);
    }

    QCoro::Task<SecureStoreResult> write(QString key, QString value) override
    {
        calls << QStringLiteral("write ") + key;
        co_await gate(QStringLiteral("write"), key);
        if (matches(failing, QStringLiteral("write"), key))
            co_return SecureStoreResult::failure(QStringLiteral("write refused"));
        entries.insert(key, value);
        co_return SecureStoreResult::success();
    }

    QCoro::Task<SecureStoreResult> remove(QString key) override
    {
        calls << QStringLiteral("remove ") + key;
        co_await gate(QStringLiteral("remove"), key);
        if (matches(failing, QStringLiteral("remove"), key))
            co_return SecureStoreResult::failure(QStringLiteral("remove refused"));
        entries.remove(key);
        co_return SecureStoreResult::success();
    }

    void release()
    {
        const std::vector<Deferred<bool>> gates = std::move(m_gates);
        m_gates.clear();
        for (const Deferred<bool> &gate : gates)
            gate.resolve(true);
    }

private:
    static bool matches(const QSet<QString> &set, const QString &kind, const QString &key)
    {
        return set.contains(kind) || set.contains(kind + QLatin1Char(' ') + key);
    }

    QCoro::Task<void> gate(QString kind, QString key)
    {
        if (!matches(hanging, kind, key))
            co_return;
        Deferred<bool> gate;
        m_gates.push_back(gate);
        co_await gate;
    }

    std::vector<Deferred<bool>> m_gates;
};

template<typename T>
std::optional<T> finished(QCoro::Task<T> &task)
{
    if (!task.isReady())
        return std::nullopt;
    return QCoro::waitFor(task);
}

bool finished(QCoro::Task<void> &task)
{
    if (!task.isReady())
        return false;
    QCoro::waitFor(task);
    return true;
}

class StorageServiceTest : public ::testing::Test {
protected:
    void SetUp() override { StorageService::setStore(store); }
    void TearDown() override
    {
        store->release();
        StorageService::setStore(std::make_shared<SecureStoreMemory>());
        StorageService::setNativeAuthSync({});
    }

    template<typename T>
    static T now(QCoro::Task<T> task)
    {
        EXPECT_TRUE(task.isReady()) << "the operation did not finish at once";
        return task.isReady() ? QCoro::waitFor(task) : T{};
    }
    static void now(QCoro::Task<void> task)
    {
        EXPECT_TRUE(finished(task)) << "the operation did not finish at once";
    }
    int storeCalls() const { return store->calls.size(); }

    ManualAppTimer timer; // before everything that schedules on it
    std::shared_ptr<FakeSecureStore> store = std::make_shared<FakeSecureStore>();
};

struct CachedKey {
    QString key;
    QCoro::Task<std::optional<QString>> (*get)();
};
const CachedKey cachedKeys[] = {
    {StorageService::accessTokenKey, &StorageService::getAccessToken},
    {StorageService::refreshTokenKey, &StorageService::getRefreshToken},
    {StorageService::userIdKey, &StorageService::getUserId},
};

TEST_F(StorageServiceTest, CachedKeysReadTheStoreOnceWhetherSetOrNot)
{
    for (const CachedKey &c : cachedKeys) {
        for (const std::optional<QString> stored : {std::optional<QString>(QStringLiteral("v-") + c.key), std::optional<QString>()}) {
            SCOPED_TRACE(c.key.toStdString() + (stored ? " set" : " absent"));
            StorageService::setStore(store);
            store->calls.clear();
            store->entries.clear();
            if (stored)
                store->entries.insert(c.key, *stored);
            EXPECT_EQ(now(c.get()), stored);
            store->entries.insert(c.key, QStringLiteral("changed behind the service's back"));
            EXPECT_EQ(now(c.get()), stored);
            EXPECT_EQ(now(StorageService::read(c.key)).value, stored);
            EXPECT_EQ(store->calls, QStringList{QStringLiteral("read ") + c.key});
        }
    }
}

TEST_F(StorageServiceTest, ReadThatTimesOutOrFailsIsNotCached)
{
    for (const CachedKey &c : cachedKeys) {
        for (const bool timesOut : {true, false}) {
            SCOPED_TRACE(c.key.toStdString() + (timesOut ? " timing out" : " failing"));
            StorageService::setStore(store);
            store->calls.clear();
            store->entries = {{c.key, QStringLiteral("stored")}};
            QSet<QString> &broken = timesOut ? store->hanging : store->failing;
            broken.insert(QStringLiteral("read"));

            auto first = c.get();
            timer.advance(StorageService::readLimitMs);
            EXPECT_EQ(finished(first), std::make_optional(std::optional<QString>()));
            if (c.key != StorageService::userIdKey)
                EXPECT_EQ(StorageService::lastStorageError(),
                          timesOut ? QStringLiteral("Secure storage read timed out") : QStringLiteral("read refused"));

            store->hanging.clear();
            store->failing.clear();
            store->release(); // the late answer changes nothing
            EXPECT_EQ(now(c.get()), QStringLiteral("stored"));
            EXPECT_EQ(now(c.get()), QStringLiteral("stored"));
            EXPECT_EQ(store->calls.size(), 2);
            if (c.key != StorageService::userIdKey)
                EXPECT_EQ(StorageService::lastStorageError(), std::nullopt);
        }
    }
}

TEST_F(StorageServiceTest, FailedReadsAndSavesLogWithoutTheSecret)
{
    const LogCapture log;
    store->failing = {QStringLiteral("read"), QStringLiteral("write")};
    EXPECT_EQ(now(StorageService::getAccessToken()), std::nullopt);
    EXPECT_EQ(now(StorageService::getUserId()), std::nullopt);
    EXPECT_FALSE(now(StorageService::saveAccessToken(QStringLiteral("secret-access"))));
    EXPECT_FALSE(now(StorageService::saveUserId(QStringLiteral("42"))));
    EXPECT_FALSE(now(StorageService::saveCodeVerifier(QStringLiteral("secret-verifier"))));
    EXPECT_EQ(log.linesContaining({QStringLiteral("secret-")}), QStringList());
    EXPECT_EQ(log.ownLines(), (QStringList{
        QStringLiteral("[StorageService] Error reading access token: read refused"),
        QStringLiteral("[StorageService] Error saving access token: write refused"),
        QStringLiteral("[StorageService] Error saving userId: write refused"),
        QStringLiteral("[StorageService] Error saving code verifier: write refused"),
    }));
}

TEST_F(StorageServiceTest, SavesCacheAndReachTheNativeSide)
{
    QList<std::pair<std::optional<QString>, std::optional<qint64>>> synced;
    StorageService::setNativeAuthSync([&](std::optional<QString> token, std::optional<qint64> userId) {
        synced.append({token, userId});
    });
    EXPECT_TRUE(now(StorageService::saveAccessToken(QStringLiteral("a1"))));
    EXPECT_TRUE(now(StorageService::saveRefreshToken(QStringLiteral("r1"))));
    EXPECT_TRUE(now(StorageService::saveUserId(QStringLiteral("9007199254740993"))));
    EXPECT_TRUE(now(StorageService::saveUserId(QStringLiteral("not-a-number"))));
    const int calls = storeCalls();
    EXPECT_EQ(now(StorageService::getAccessToken()), QStringLiteral("a1"));
    EXPECT_EQ(now(StorageService::getRefreshToken()), QStringLiteral("r1"));
    EXPECT_EQ(now(StorageService::getUserId()), QStringLiteral("not-a-number"));
    EXPECT_EQ(storeCalls(), calls);
    using Sync = std::pair<std::optional<QString>, std::optional<qint64>>;
    EXPECT_EQ(synced, (QList<Sync>{{QStringLiteral("a1"), std::nullopt},
                                   {std::nullopt, Q_INT64_C(9007199254740993)},
                                   {std::nullopt, std::nullopt}}));

    // A failed save keeps the old value.
    store->failing = {QStringLiteral("write")};
    EXPECT_FALSE(now(StorageService::saveAccessToken(QStringLiteral("a2"))));
    EXPECT_EQ(StorageService::lastStorageError(), QStringLiteral("write refused"));
    EXPECT_EQ(now(StorageService::getAccessToken()), QStringLiteral("a1"));
    EXPECT_EQ(synced.size(), 3);
}

TEST_F(StorageServiceTest, SaveTokensRollsBackOnFailure)
{
    struct Case {
        const char *failingWrite;
        std::optional<QString> refreshAfter;
    };
    // A refused access token leaves the stored refresh token alone; a refused refresh token
    // takes the new access token away with it.
    const Case cases[] = {
        {"write access_token", QStringLiteral("old-r")},
        {"write refresh_token", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failingWrite);
        StorageService::setStore(store);
        store->entries = {{StorageService::accessTokenKey, QStringLiteral("old-a")},
                          {StorageService::refreshTokenKey, QStringLiteral("old-r")}};
        store->failing = {QString::fromLatin1(c.failingWrite)};
        EXPECT_FALSE(now(StorageService::saveTokens(QStringLiteral("new-a"), QStringLiteral("new-r"))));
        EXPECT_FALSE(store->entries.contains(StorageService::accessTokenKey));
        EXPECT_EQ(store->entries.contains(StorageService::refreshTokenKey), c.refreshAfter.has_value());
        EXPECT_EQ(now(StorageService::getAccessToken()), std::nullopt);
        EXPECT_EQ(now(StorageService::getRefreshToken()), c.refreshAfter);
    }

    store->failing.clear();
    EXPECT_TRUE(now(StorageService::saveTokens(QStringLiteral("a"), QStringLiteral("r"))));
    EXPECT_EQ(store->entries.value(StorageService::accessTokenKey), QStringLiteral("a"));
    EXPECT_EQ(store->entries.value(StorageService::refreshTokenKey), QStringLiteral("r"));
}

QString describe(const std::optional<QString> &value)
{
    return value ? QStringLiteral("value ") + *value : QStringLiteral("none");
}

TEST_F(StorageServiceTest, EveryStoreCallHasItsTimeLimit)
{
    struct Case {
        const char *name;
        int finishesAtMs;
        QCoro::Task<QString> (*run)();
        QString expected;
    };
    const Case cases[] = {
        {"token read", 3000, []() -> QCoro::Task<QString> { const auto v = co_await StorageService::getRefreshToken(); co_return describe(v); }, "none"},
        {"user id read", 3000, []() -> QCoro::Task<QString> { const auto v = co_await StorageService::getUserId(); co_return describe(v); }, "none"},
        {"generic read", 3000, []() -> QCoro::Task<QString> {
             const SecureStoreResult r = co_await StorageService::read(QStringLiteral("rtmp_sec_stream_key_v2"));
             co_return r.ok ? describe(r.value) : r.error; }, "none"},
        {"device id", 3000, []() -> QCoro::Task<QString> { const QString id = co_await StorageService::getDeviceId(); co_return id; }, "dev_<now>"},
        {"token save", 4000, []() -> QCoro::Task<QString> {
             const bool saved = co_await StorageService::saveAccessToken(QStringLiteral("a")); co_return saved ? QStringLiteral("saved") : QStringLiteral("not saved"); }, "not saved"},
        {"generic write", 4000, []() -> QCoro::Task<QString> {
             const SecureStoreResult r = co_await StorageService::write(QStringLiteral("rtmp_sec_stream_key_v2"), QStringLiteral("k"));
             co_return r.ok ? QStringLiteral("written") : r.error; }, "Secure storage write timed out"},
        // The access write runs out of time, then deleting it does.
        {"both tokens", 4000 + 2000, []() -> QCoro::Task<QString> {
             const bool saved = co_await StorageService::saveTokens(QStringLiteral("a"), QStringLiteral("r")); co_return saved ? QStringLiteral("saved") : QStringLiteral("not saved"); }, "not saved"},
        {"delete", 2000, []() -> QCoro::Task<QString> {
             co_await StorageService::deleteToken(QStringLiteral("rtmp_sec_stream_key_v2"));
             co_return QStringLiteral("done"); }, "done"},
        {"verifier delete", 2000, []() -> QCoro::Task<QString> {
             co_await StorageService::deleteCodeVerifier();
             co_return QStringLiteral("done"); }, "done"},
        // All deletes of sign-out wait together.
        {"sign-out", 2000, []() -> QCoro::Task<QString> {
             co_await StorageService::clearAll();
             co_return QStringLiteral("done"); }, "done"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StorageService::setStore(store);
        store->hanging = {QStringLiteral("read"), QStringLiteral("write"), QStringLiteral("remove")};
        const qint64 start = timer.elapsedMs();
        auto task = c.run();
        timer.advance(c.finishesAtMs - 1);
        EXPECT_FALSE(task.isReady());
        timer.advance(1);
        QString expected = c.expected;
        expected.replace(QLatin1String("<now>"), QString::number(AppClock::nowMs()));
        EXPECT_EQ(finished(task), std::optional<QString>(expected));
        EXPECT_EQ(timer.elapsedMs() - start, c.finishesAtMs);
        store->release();
        timer.advance(10000); // nothing of the abandoned call fires into the next case
    }
}

TEST_F(StorageServiceTest, DeviceIdIsMadeOnceAndSurvivesSignOut)
{
    const QString made = QStringLiteral("dev_") + QString::number(timer.now().toMSecsSinceEpoch());
    EXPECT_EQ(made.size(), 4 + 13);
    EXPECT_EQ(now(StorageService::getDeviceId()), made);
    EXPECT_EQ(store->entries.value(StorageService::deviceIdKey), made);
    timer.advance(5);
    const int calls = storeCalls();
    EXPECT_EQ(now(StorageService::getDeviceId()), made);
    EXPECT_EQ(storeCalls(), calls);

    now(StorageService::clearAll());
    EXPECT_EQ(now(StorageService::getDeviceId()), made);
    EXPECT_EQ(store->entries.value(StorageService::deviceIdKey), made);

    // A new process adopts the stored id; an empty one is replaced.
    for (const QString &stored : {QStringLiteral("dev_1700000000000"), QString()}) {
        StorageService::setStore(store);
        store->entries.insert(StorageService::deviceIdKey, stored);
        const QString expected = stored.isEmpty() ? QStringLiteral("dev_") + QString::number(timer.now().toMSecsSinceEpoch()) : stored;
        EXPECT_EQ(now(StorageService::getDeviceId()), expected);
        EXPECT_EQ(store->entries.value(StorageService::deviceIdKey), expected);
    }
}

TEST_F(StorageServiceTest, BrokenStoreGivesAFreshDeviceIdEachCallAndKeepsTheStoredOne)
{
    for (const char *broken : {"read", "write"}) {
        SCOPED_TRACE(broken);
        StorageService::setStore(store);
        store->entries.clear();
        if (QLatin1String(broken) == QLatin1String("read"))
            store->entries.insert(StorageService::deviceIdKey, QStringLiteral("dev_1700000000000"));
        const auto before = store->entries;
        store->failing = {QString::fromLatin1(broken)};
        const QString first = now(StorageService::getDeviceId());
        timer.advance(1);
        const QString second = now(StorageService::getDeviceId());
        EXPECT_TRUE(first.startsWith(QLatin1String("dev_")));
        EXPECT_TRUE(second.startsWith(QLatin1String("dev_")));
        EXPECT_NE(first, second);
        EXPECT_EQ(store->entries, before);
        store->failing.clear();
    }

    // A read that runs out of time is no proof that there is no id: the stored one stays.
    StorageService::setStore(store);
    store->entries = {{StorageService::deviceIdKey, QStringLiteral("dev_1700000000000")}};
    store->hanging = {QStringLiteral("read")};
    auto slow = StorageService::getDeviceId();
    timer.advance(StorageService::readLimitMs);
    ASSERT_TRUE(slow.isReady());
    EXPECT_NE(QCoro::waitFor(slow), QStringLiteral("dev_1700000000000"));
    store->hanging.clear();
    store->release();
    EXPECT_EQ(store->entries.value(StorageService::deviceIdKey), QStringLiteral("dev_1700000000000"));
    EXPECT_EQ(now(StorageService::getDeviceId()), QStringLiteral("dev_1700000000000"));
}

TEST_F(StorageServiceTest, SignOutDeletesTheListedKeysAndKeepsTheRest)
{
    const QStringList listed{
        QStringLiteral("access_token"),
        QStringLiteral("refresh_token"),
        QStringLiteral("user_id"),
        QStringLiteral("pkce_code_verifier"),
        QStringLiteral("rtmp_sec_stream_key_v2"),
        QStringLiteral("yt_studio_sec_access_token_v2"),
        QStringLiteral("yt_studio_sec_refresh_token_v2"),
    };
    EXPECT_EQ(StorageService::signOutKeys(), listed);
    for (const QString &key : listed)
        store->entries.insert(key, QStringLiteral("x"));
    store->entries.insert(StorageService::deviceIdKey, QStringLiteral("dev_1700000000000"));
    store->entries.insert(QStringLiteral("another_program_key"), QStringLiteral("keep"));

    now(StorageService::clearAll());
    QStringList removes;
    for (const QString &key : listed)
        removes << QStringLiteral("remove ") + key;
    EXPECT_EQ(store->calls, removes);
    EXPECT_EQ(store->entries, (QHash<QString, QString>{{StorageService::deviceIdKey, QStringLiteral("dev_1700000000000")},
                                                        {QStringLiteral("another_program_key"), QStringLiteral("keep")}}));
    for (const CachedKey &c : cachedKeys)
        EXPECT_EQ(now(c.get()), std::nullopt) << c.key.toStdString();
    EXPECT_EQ(now(StorageService::getDeviceId()), QStringLiteral("dev_1700000000000"));
    EXPECT_EQ(store->calls.size(), removes.size() + 1); // only the device id was read
}

TEST_F(StorageServiceTest, ForgottenKeysReadAsNoneEvenWhenTheStoreKeepsThem)
{
    for (const CachedKey &c : cachedKeys) {
        for (const bool signOut : {false, true}) {
            SCOPED_TRACE(c.key.toStdString() + (signOut ? " sign-out" : " delete"));
            StorageService::setStore(store);
            store->entries = {{c.key, QStringLiteral("kept")}};
            store->failing = {QStringLiteral("remove")};
            EXPECT_EQ(now(c.get()), QStringLiteral("kept"));
            now(signOut ? StorageService::clearAll() : StorageService::deleteToken(c.key));
            EXPECT_EQ(store->entries.value(c.key), QStringLiteral("kept"));
            EXPECT_EQ(now(c.get()), std::nullopt);
            store->failing.clear();
        }
    }
}

TEST_F(StorageServiceTest, ReadAnsweredAfterAChangeDoesNotBringBackTheOldValue)
{
    struct Change {
        const char *name;
        QCoro::Task<void> (*apply)(QString key);
        std::optional<QString> after;
    };
    const Change changes[] = {
        {"write", [](QString key) -> QCoro::Task<void> { co_await StorageService::write(key, QStringLiteral("new")); }, QStringLiteral("new")},
        {"delete", [](QString key) -> QCoro::Task<void> { co_await StorageService::deleteToken(key); }, std::nullopt},
        {"sign-out", [](QString) -> QCoro::Task<void> { co_await StorageService::clearAll(); }, std::nullopt},
    };
    for (const CachedKey &c : cachedKeys) {
        for (const Change &change : changes) {
            SCOPED_TRACE(c.key.toStdString() + " " + change.name);
            StorageService::setStore(store);
            store->entries = {{c.key, QStringLiteral("old")}};
            store->hanging = {QStringLiteral("read")};
            auto slow = c.get();
            now(change.apply(c.key));
            store->hanging.clear();
            store->release();
            EXPECT_EQ(finished(slow), std::optional<std::optional<QString>>(QStringLiteral("old")));
            EXPECT_EQ(now(c.get()), change.after);
        }
    }
}

TEST_F(StorageServiceTest, GenericReadAndWritePassStoreFailuresOn)
{
    const QString key = QStringLiteral("rtmp_sec_stream_key_v2");
    EXPECT_TRUE(now(StorageService::write(key, QStringLiteral("k"))).ok);
    EXPECT_EQ(now(StorageService::read(key)).value, QStringLiteral("k"));
    EXPECT_TRUE(now(StorageService::write(StorageService::accessTokenKey, QStringLiteral("a"))).ok);

    store->failing = {QStringLiteral("read"), QStringLiteral("write")};
    const SecureStoreResult read = now(StorageService::read(key));
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, QStringLiteral("read refused"));
    EXPECT_FALSE(now(StorageService::write(key, QStringLiteral("k2"))).ok);
    // A cached key answers from memory; a failed write leaves it as it was.
    EXPECT_FALSE(now(StorageService::write(StorageService::accessTokenKey, QStringLiteral("b"))).ok);
    const SecureStoreResult token = now(StorageService::read(StorageService::accessTokenKey));
    EXPECT_TRUE(token.ok);
    EXPECT_EQ(token.value, QStringLiteral("a"));
}

TEST_F(StorageServiceTest, CodeVerifierIsNeverCached)
{
    EXPECT_TRUE(now(StorageService::saveCodeVerifier(QStringLiteral("v1"))));
    store->entries.insert(StorageService::codeVerifierKey, QStringLiteral("v2"));
    EXPECT_EQ(now(StorageService::getCodeVerifier()), QStringLiteral("v2"));
    now(StorageService::deleteCodeVerifier());
    EXPECT_EQ(now(StorageService::getCodeVerifier()), std::nullopt);
    store->entries.insert(StorageService::codeVerifierKey, QStringLiteral("v3"));
    store->failing = {QStringLiteral("read")};
    EXPECT_EQ(now(StorageService::getCodeVerifier()), std::nullopt);
}

} // namespace
