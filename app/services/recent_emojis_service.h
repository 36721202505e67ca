#pragma once

#include "korvel_app_export.h"
#include "models/sticker.h"
#include "models/user.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>

// The recent emoji, reactions, stickers and GIFs of the signed-in account: stored per account,
// sent to the account (one PATCH 800 ms after the last use, with back-off) and merged back from
// the user record. Static operations over one process-wide state; changed() tells views.
class KORVEL_APP_EXPORT RecentEmojisService : public QObject {
    Q_OBJECT

public:
    static constexpr int maxItems = 36;
    static constexpr int maxTextLength = 512;
    static constexpr int maxGifUrlLength = 8192;
    static constexpr int syncDelayMs = 800;
    static constexpr int errorRetryMs = 30000;
    static constexpr int maxSyncFailures = 5;

    static RecentEmojisService &instance();
    static QString storageKey(qint64 userId);
    static const QStringList &defaultEmojis();
    static const QStringList &defaultReactions();

    static QCoro::Task<void> recordEmoji(QString text);
    static QCoro::Task<void> recordReaction(QString text);
    static QCoro::Task<void> recordSticker(Sticker sticker);
    static QCoro::Task<void> recordGif(QString url);
    static QStringList quickReactions();

    static QStringList recentEmojis();
    static QStringList recentReactions();
    static QList<Sticker> recentStickers();
    static QStringList recentGifs();

    static QCoro::Task<void> syncFromUser(User user);
    static QCoro::Task<void> flushCloudSync();
    static void reset();

    // Pure pieces, public for tests.
    static QString identityOf(const QString &text);
    static QStringList cleanTexts(const QString &listKey, const QStringList &items);
    static QList<Sticker> cleanStickers(const QList<Sticker> &items);
    static int syncFailures();
    static bool isSyncInFlight();
    static std::optional<qint64> activeUserId();

signals:
    void changed();

private:
    RecentEmojisService() = default;
};
