#pragma once

#include "korvel_app_export.h"
#include "services/secure_store.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// The one place the client keeps its secrets and identity: the session's tokens, the signed-in
// user's id, the PKCE verifier of a sign-in in progress and the device id. Every call to the
// secure store has a time limit, the hot keys live in a process-wide memory cache, and each kind
// of failure has a fixed answer, so a slow or broken keychain never blocks start-up or sign-out.
// All operations are static and run on the UI event loop.
class KORVEL_APP_EXPORT StorageService {
public:
    static inline const QString accessTokenKey = QStringLiteral("access_token");
    static inline const QString refreshTokenKey = QStringLiteral("refresh_token");
    static inline const QString userIdKey = QStringLiteral("user_id");
    static inline const QString codeVerifierKey = QStringLiteral("pkce_code_verifier");
    static inline const QString deviceIdKey = QStringLiteral("device_unique_id");

    // Values of refresh_token that are not tokens; every marker begins with two underscores.
    static inline const QString googleRefreshMarker = QStringLiteral("__google__");
    static inline const QString demraRefreshMarker = QStringLiteral("__demra__");
    static inline const QString sessionRefreshMarker = QStringLiteral("__session__");
    static inline const QString appleRefreshMarker = QStringLiteral("__apple__");
    static bool isRefreshMarker(const QString &value) { return value.startsWith(QLatin1String("__")); }

    // Time limits of one secure-store call, in milliseconds.
    static constexpr int readLimitMs = 3000;
    static constexpr int writeLimitMs = 4000;
    static constexpr int deleteLimitMs = 2000;
    static constexpr int signOutDeleteLimitMs = 2000;

    // The keys clearAll() deletes, in this order. The platform keychain is shared with other
    // programs, so sign-out removes a known list instead of wiping the store: the session's own
    // keys, then the broadcast studio's secrets, which belong to the signed-in person too.
    // A subsystem that adds a per-account secure key adds it here. The device id is not listed.
    static const QStringList &signOutKeys();

    static QCoro::Task<std::optional<QString>> getAccessToken();
    static QCoro::Task<std::optional<QString>> getRefreshToken();
    static QCoro::Task<std::optional<QString>> getUserId();
    // "dev_" and the creation time in ms since the epoch; made and stored on first need.
    static QCoro::Task<QString> getDeviceId();

    static QCoro::Task<bool> saveAccessToken(QString token);
    static QCoro::Task<bool> saveRefreshToken(QString token);
    // All or nothing: after a failure neither token reads as set.
    static QCoro::Task<bool> saveTokens(QString accessToken, QString refreshToken);
    static QCoro::Task<bool> saveUserId(QString id);

    static QCoro::Task<bool> saveCodeVerifier(QString verifier);
    static QCoro::Task<std::optional<QString>> getCodeVerifier();
    static QCoro::Task<void> deleteCodeVerifier();

    // For any key; the cache forgets first, so a failed delete still reads as none.
    static QCoro::Task<void> deleteToken(QString key);
    // For any key. The cached keys come from the cache; for other keys a store failure
    // reaches the caller (a read that runs out of time answers none).
    static QCoro::Task<SecureStoreResult> read(QString key);
    static QCoro::Task<SecureStoreResult> write(QString key, QString value);

    // Sign-out: every key of signOutKeys() goes; the device id stays.
    static QCoro::Task<void> clearAll();

    // The error of the most recent call that records errors (token reads and saves), or none.
    static std::optional<QString> lastStorageError();

    // The store behind the service; the platform keychain unless one was set. Setting one
    // forgets everything cached, and answers of the previous store no longer reach the cache.
    static void setStore(std::shared_ptr<SecureStore> store);

    // Receives the signed-in token or user id for the native side; nothing on this platform.
    using NativeAuthSync = std::function<void(std::optional<QString> token, std::optional<qint64> userId)>;
    static void setNativeAuthSync(NativeAuthSync sync);
};
