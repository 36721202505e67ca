#include "services/storage_service.h"

#include "services/secure_store_keychain.h"
#include "utils/app_clock.h"
#include "utils/app_timer.h"
#include "utils/deferred.h"

#include <QDebug>

namespace {

// A cached key's value. `version` moves on every change made through the service, so a read
// that was asked before a save, a delete or sign-out cannot put its older answer back.
struct CachedValue {
    std::optional<QString> value;
    bool loaded = false;
    quint64 version = 0;

    void set(std::optional<QString> newValue)
    {
        value = std::move(newValue);
        loaded = true;
        ++version;
    }
};

struct StorageState {
    std::shared_ptr<SecureStore> store;
    CachedValue accessToken;
    CachedValue refreshToken;
    CachedValue userId;
    std::optional<QString> deviceId;
    quint64 deviceIdVersion = 0;
    std::optional<QString> lastError;
    // Moves when the store is replaced: answers of the old store change nothing.
    quint64 generation = 0;
    StorageService::NativeAuthSync nativeAuthSync;
};

StorageState &storageState()
{
    static StorageState s;
    return s;
}

SecureStore &store()
{
    StorageState &s = storageState();
    if (!s.store)
        s.store = std::make_shared<SecureStoreKeychain>();
    return *s.store;
}

CachedValue *cacheFor(const QString &key)
{
    StorageState &s = storageState();
    if (key == StorageService::accessTokenKey)
        return &s.accessToken;
    if (key == StorageService::refreshTokenKey)
        return &s.refreshToken;
    if (key == StorageService::userIdKey)
        return &s.userId;
    return nullptr;
}

void setDeviceId(std::optional<QString> id)
{
    storageState().deviceId = std::move(id);
    ++storageState().deviceIdVersion;
}

// Keeps the cache true after a write or delete through the service.
void updateCache(const QString &key, std::optional<QString> value)
{
    if (CachedValue *cached = cacheFor(key))
        cached->set(std::move(value));
    else if (key == StorageService::deviceIdKey)
        setDeviceId(std::move(value));
}

QString newDeviceId()
{
    return QStringLiteral("dev_") + QString::number(AppClock::nowMs());
}

// One secure-store call raced against its time limit.
struct Guarded {
    SecureStoreResult result;
    bool timedOut = false;
    bool current = true; // false when the store was replaced meanwhile
};

QCoro::Task<void> deliver(QCoro::Task<SecureStoreResult> operation, Deferred<Guarded> outcome)
{
    try {
        SecureStoreResult answer = co_await operation;
        outcome.resolve(Guarded{std::move(answer)});
    } catch (...) {
        outcome.resolve(Guarded{SecureStoreResult::failure(QStringLiteral("unexpected secure store error"))});
    }
}

QCoro::Task<Guarded> withinLimit(QCoro::Task<SecureStoreResult> operation, int limitMs)
{
    const quint64 generation = storageState().generation;
    Deferred<Guarded> outcome;
    AppTimer &timer = AppTimer::current();
    // A late answer of the store finds the outcome settled and is ignored.
    const AppTimer::Id deadline = timer.schedule(limitMs, [outcome] {
        outcome.resolve(Guarded{SecureStoreResult::success(), true});
    });
    deliver(std::move(operation), outcome);
    Guarded result = co_await outcome;
    // A test may have put its virtual timer away meanwhile; a stray deadline only finds the
    // outcome settled.
    if (&AppTimer::current() == &timer)
        timer.cancel(deadline);
    result.current = generation == storageState().generation;
    co_return result;
}

void recordError(quint64 generation, std::optional<QString> error)
{
    if (generation == storageState().generation)
        storageState().lastError = std::move(error);
}

QCoro::Task<Guarded> guardedRead(QString key, bool record)
{
    const quint64 generation = storageState().generation;
    if (record)
        recordError(generation, std::nullopt);
    QCoro::Task<Guarded> limited = withinLimit(store().read(key), StorageService::readLimitMs);
    Guarded read = co_await limited;
    if (read.timedOut) {
        if (record)
            recordError(generation, QStringLiteral("Secure storage read timed out"));
    } else if (!read.result.ok && record) {
        recordError(generation, read.result.error);
    }
    co_return read;
}

QCoro::Task<Guarded> guardedWrite(QString key, QString value, bool record)
{
    const quint64 generation = storageState().generation;
    if (record)
        recordError(generation, std::nullopt);
    QCoro::Task<Guarded> limited = withinLimit(store().write(key, value), StorageService::writeLimitMs);
    Guarded write = co_await limited;
    if (write.timedOut)
        write.result = SecureStoreResult::failure(QStringLiteral("Secure storage write timed out"));
    if (!write.result.ok && record)
        recordError(generation, write.result.error);
    co_return write;
}

QCoro::Task<void> guardedDelete(QString key, int limitMs = StorageService::deleteLimitMs)
{
    QCoro::Task<Guarded> limited = withinLimit(store().remove(key), limitMs);
    co_await limited;
}

// The cached reader of a token: a value read from the store (none included) is kept for the
// rest of the process, unless the read failed or ran out of time.
QCoro::Task<std::optional<QString>> cachedTokenRead(QString key, const char *what)
{
    CachedValue &cached = *cacheFor(key);
    if (cached.loaded) {
        storageState().lastError.reset();
        co_return std::optional<QString>(cached.value); // a copy: co_return moves from lvalues
    }
    const quint64 version = cached.version;
    const Guarded read = co_await guardedRead(key, true);
    if (!read.result.ok) {
        qDebug().noquote() << QStringLiteral("[StorageService] Error reading %1: %2").arg(QLatin1String(what), read.result.error);
        co_return std::nullopt;
    }
    if (!read.timedOut && read.current && cached.version == version)
        cached.set(read.result.value);
    co_return read.result.value;
}

QCoro::Task<bool> saveToken(QString key, QString token, const char *what)
{
    const Guarded write = co_await guardedWrite(key, token, true);
    if (!write.result.ok) {
        qDebug().noquote() << QStringLiteral("[StorageService] Error saving %1: %2").arg(QLatin1String(what), write.result.error);
        co_return false;
    }
    if (write.current)
        updateCache(key, token);
    co_return true;
}

void syncToNative(std::optional<QString> token, std::optional<qint64> userId)
{
    if (storageState().nativeAuthSync)
        storageState().nativeAuthSync(std::move(token), userId);
}

} // namespace

const QStringList &StorageService::signOutKeys()
{
    static const QStringList keys{
        accessTokenKey,
        refreshTokenKey,
        userIdKey,
        codeVerifierKey,
        QStringLiteral("rtmp_sec_stream_key_v2"),
        QStringLiteral("yt_studio_sec_access_token_v2"),
        QStringLiteral("yt_studio_sec_refresh_token_v2"),
    };
    return keys;
}

QCoro::Task<std::optional<QString>> StorageService::getAccessToken()
{
    const std::optional<QString> token = co_await cachedTokenRead(accessTokenKey, "access token");
    co_return token;
}

QCoro::Task<std::optional<QString>> StorageService::getRefreshToken()
{
    const std::optional<QString> token = co_await cachedTokenRead(refreshTokenKey, "refresh token");
    co_return token;
}

QCoro::Task<std::optional<QString>> StorageService::getUserId()
{
    CachedValue &cached = storageState().userId;
    if (cached.loaded)
        co_return std::optional<QString>(cached.value); // a copy: co_return moves from lvalues
    const quint64 version = cached.version;
    const Guarded read = co_await guardedRead(userIdKey, false);
    if (!read.result.ok || read.timedOut)
        co_return std::nullopt; // asked again next time: a slow store is not "signed out"
    if (read.current && cached.version == version)
        cached.set(read.result.value);
    co_return read.result.value;
}

QCoro::Task<QString> StorageService::getDeviceId()
{
    StorageState &s = storageState();
    if (s.deviceId && !s.deviceId->isEmpty())
        co_return QString(*s.deviceId); // a copy: co_return moves from lvalues
    const quint64 version = s.deviceIdVersion;
    const Guarded read = co_await guardedRead(deviceIdKey, false);
    // Without a definite answer a stored id may exist: hand out a fresh one but keep the store as it is.
    if (!read.result.ok || read.timedOut)
        co_return newDeviceId();
    QString id = read.result.value.value_or(QString());
    if (id.isEmpty()) {
        id = newDeviceId();
        const Guarded write = co_await guardedWrite(deviceIdKey, id, false);
        if (!write.result.ok)
            co_return id;
    }
    if (read.current && s.deviceIdVersion == version)
        setDeviceId(id);
    co_return id;
}

QCoro::Task<bool> StorageService::saveAccessToken(QString token)
{
    const bool saved = co_await saveToken(accessTokenKey, token, "access token");
    if (!saved)
        co_return false;
    syncToNative(token, std::nullopt);
    co_return true;
}

QCoro::Task<bool> StorageService::saveRefreshToken(QString token)
{
    const bool saved = co_await saveToken(refreshTokenKey, token, "refresh token");
    co_return saved;
}

QCoro::Task<bool> StorageService::saveTokens(QString accessToken, QString refreshToken)
{
    const bool accessSaved = co_await saveAccessToken(accessToken);
    if (!accessSaved) {
        co_await deleteToken(accessTokenKey);
        co_return false;
    }
    const bool refreshSaved = co_await saveRefreshToken(refreshToken);
    if (!refreshSaved) {
        co_await deleteToken(accessTokenKey);
        co_await deleteToken(refreshTokenKey);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> StorageService::saveUserId(QString id)
{
    const Guarded write = co_await guardedWrite(userIdKey, id, false);
    if (!write.result.ok) {
        qDebug().noquote() << QStringLiteral("[StorageService] Error saving userId: %1").arg(write.result.error);
        co_return false;
    }
    if (write.current)
        updateCache(userIdKey, id);
    bool isNumber = false;
    const qint64 number = id.toLongLong(&isNumber);
    syncToNative(std::nullopt, isNumber ? std::optional<qint64>(number) : std::nullopt);
    co_return true;
}

QCoro::Task<bool> StorageService::saveCodeVerifier(QString verifier)
{
    const Guarded write = co_await guardedWrite(codeVerifierKey, verifier, false);
    if (!write.result.ok) {
        qDebug().noquote() << QStringLiteral("[StorageService] Error saving code verifier: %1").arg(write.result.error);
        co_return false;
    }
    co_return true;
}

QCoro::Task<std::optional<QString>> StorageService::getCodeVerifier()
{
    const Guarded read = co_await guardedRead(codeVerifierKey, false);
    co_return read.result.ok ? read.result.value : std::nullopt;
}

QCoro::Task<void> StorageService::deleteCodeVerifier()
{
    co_await guardedDelete(codeVerifierKey);
}

QCoro::Task<void> StorageService::deleteToken(QString key)
{
    updateCache(key, std::nullopt);
    co_await guardedDelete(key);
}

QCoro::Task<SecureStoreResult> StorageService::read(QString key)
{
    if (cacheFor(key)) {
        QCoro::Task<std::optional<QString>> cachedRead = key == accessTokenKey ? getAccessToken()
                                                        : key == refreshTokenKey ? getRefreshToken()
                                                                                 : getUserId();
        const std::optional<QString> value = co_await cachedRead;
        co_return SecureStoreResult::success(value);
    }
    const Guarded read = co_await guardedRead(key, false);
    co_return read.result;
}

QCoro::Task<SecureStoreResult> StorageService::write(QString key, QString value)
{
    const Guarded write = co_await guardedWrite(key, value, false);
    if (write.result.ok && write.current)
        updateCache(key, value);
    co_return write.result;
}

QCoro::Task<void> StorageService::clearAll()
{
    StorageState &s = storageState();
    s.accessToken.set(std::nullopt);
    s.refreshToken.set(std::nullopt);
    s.userId.set(std::nullopt);
    // All deletes are asked at once, in list order, so a hung store costs one time limit in all.
    std::vector<QCoro::Task<Guarded>> deletes;
    for (const QString &key : signOutKeys()) {
        QCoro::Task<SecureStoreResult> remove = store().remove(key);
        deletes.push_back(withinLimit(std::move(remove), signOutDeleteLimitMs));
    }
    for (QCoro::Task<Guarded> &pending : deletes)
        co_await pending;
}

std::optional<QString> StorageService::lastStorageError()
{
    return storageState().lastError;
}

void StorageService::setStore(std::shared_ptr<SecureStore> newStore)
{
    StorageState &s = storageState();
    s.store = std::move(newStore);
    s.accessToken = {};
    s.refreshToken = {};
    s.userId = {};
    s.deviceId.reset();
    s.lastError.reset();
    ++s.generation;
}

void StorageService::setNativeAuthSync(NativeAuthSync sync)
{
    storageState().nativeAuthSync = std::move(sync);
}
