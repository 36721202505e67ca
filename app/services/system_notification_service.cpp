#include "services/system_notification_service.h"

#include "l10n/app_localizations.h"
#include "services/api_client.h"
#include "services/local_notification_service.h"
#include "services/notification_settings_service.h"
#include "utils/app_clock.h"
#include "utils/preference_store.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QQmlEngine>
#include <algorithm>
#include <exception>

namespace {

void inboxLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[SystemNotificationService] ") + line;
}

bool inboxGone(const std::weak_ptr<bool> &alive)
{
    return alive.expired();
}

Timestamp inboxNow()
{
    return Timestamp::fromDateTime(AppClock::nowUtc());
}

Timestamp shifted(Timestamp t, qint64 seconds)
{
    return Timestamp::fromMicros(t.micros() + seconds * 1000000);
}

std::optional<Timestamp> parsedTime(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return Timestamp::parseIso(value.toString());
}

QString accountSuffix(std::optional<qint64> userId)
{
    return userId ? QStringLiteral("_u") + QString::number(*userId) : QStringLiteral("_guest");
}

std::optional<qint64> validAccount(std::optional<qint64> id)
{
    return id && *id >= 1 ? id : std::nullopt;
}

} // namespace

SystemNotificationService::SystemNotificationService(QObject *parent) : SystemNotificationService(Dependencies{}, parent) {}

SystemNotificationService::SystemNotificationService(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_store(std::move(dependencies.store)), m_alerts(std::move(dependencies.alerts))
{
}

SystemNotificationService &SystemNotificationService::instance()
{
    static SystemNotificationService *service = new SystemNotificationService(Dependencies{});
    return *service;
}

SystemNotificationService *SystemNotificationService::create(QQmlEngine *, QJSEngine *)
{
    SystemNotificationService *service = &instance();
    QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
    return service;
}

std::shared_ptr<RealtimeNotificationInbox> SystemNotificationService::socketInbox()
{
    return std::shared_ptr<RealtimeNotificationInbox>(&instance(), [](RealtimeNotificationInbox *) {});
}

std::shared_ptr<PreferenceStore> SystemNotificationService::preferences() const
{
    return m_store ? m_store : PreferenceStore::shared();
}

NotificationSettings SystemNotificationService::currentSettings() const
{
    return m_alerts.settings ? m_alerts.settings() : NotificationSettingsService::instance().settings();
}

QString SystemNotificationService::storageKeyForUser(std::optional<qint64> userId)
{
    return historyBase + accountSuffix(userId);
}

QString SystemNotificationService::metaKeyForUser(std::optional<qint64> userId)
{
    return metaBase + accountSuffix(userId);
}

QString SystemNotificationService::legacyKeyForUser(std::optional<qint64> userId)
{
    return legacyBase + accountSuffix(userId);
}

bool SystemNotificationService::isLikelySameContent(const SystemNotificationItem &a, const SystemNotificationItem &b)
{
    if (a.id == b.id)
        return true;
    if (a.title.trimmed() != b.title.trimmed() || a.body.trimmed() != b.body.trimmed())
        return false;
    const qint64 seconds = (a.createdAt.micros() - b.createdAt.micros()) / 1000000;
    return seconds >= -30 && seconds <= 30;
}

void SystemNotificationService::sortNotifications(QList<SystemNotificationItem> &items)
{
    std::stable_sort(items.begin(), items.end(), [](const SystemNotificationItem &a, const SystemNotificationItem &b) {
        if (a.isWelcome() != b.isWelcome())
            return b.isWelcome();
        if (a.createdAt != b.createdAt)
            return a.createdAt > b.createdAt;
        return QString::compare(a.id, b.id, Qt::CaseSensitive) > 0;
    });
    if (items.size() <= maxItems)
        return;
    QList<SystemNotificationItem> kept;
    std::optional<SystemNotificationItem> welcome;
    for (const SystemNotificationItem &item : std::as_const(items)) {
        if (item.isWelcome()) {
            welcome = item;
            continue;
        }
        if (kept.size() < maxItems)
            kept.append(item);
    }
    if (welcome) {
        kept.resize(std::min<qsizetype>(kept.size(), maxItems - 1));
        kept.append(*welcome);
    }
    items = kept;
}

int SystemNotificationService::categoryIcon(const QString &category, NotificationUrgency urgency)
{
    const bool critical = urgency == NotificationUrgency::critical;
    if (category == QLatin1String("billing"))
        return critical || urgency == NotificationUrgency::high ? 58594 : 58412;
    if (category == QLatin1String("rewards"))
        return 58412;
    if (category == QLatin1String("security"))
        return 58386;
    return critical ? 58594 : 58148;
}

std::optional<SystemNotificationItem> SystemNotificationService::latestNotification() const
{
    if (m_items.isEmpty())
        return std::nullopt;
    return m_items.constFirst();
}

int SystemNotificationService::unreadCount() const
{
    return int(std::count_if(m_items.cbegin(), m_items.cend(), [](const SystemNotificationItem &i) { return !i.isRead; }));
}

QVariantList SystemNotificationService::notificationValues() const
{
    QVariantList values;
    for (const SystemNotificationItem &item : m_items)
        values.append(QVariant::fromValue(item));
    return values;
}

void SystemNotificationService::reconcileWelcomeNotification()
{
    if (m_clearedBeforeAt) {
        m_items.removeIf([](const SystemNotificationItem &i) { return i.isWelcome(); });
        return;
    }
    std::optional<Timestamp> earliest;
    std::optional<Timestamp> present;
    for (const SystemNotificationItem &item : std::as_const(m_items)) {
        if (item.isWelcome()) {
            present = item.createdAt;
            continue;
        }
        if (!earliest || item.createdAt < *earliest)
            earliest = item.createdAt;
    }
    Timestamp at;
    if (m_accountCreatedAt) {
        at = *m_accountCreatedAt;
        if (earliest && !(at < *earliest))
            at = shifted(*earliest, -1);
    } else if (earliest) {
        at = shifted(*earliest, -60);
    } else {
        const Timestamp now = inboxNow();
        at = present ? std::min(*present, now) : now;
    }
    const AppLocalizations l10n = AppLocalizations::current();
    const SystemNotificationItem welcome(SystemNotificationItem::welcomeId, l10n.welcomeNotificationTitle(),
                                         l10n.welcomeNotificationBody(), NotificationUrgency::normal, at,
                                         QStringLiteral("system"), true);
    for (SystemNotificationItem &item : m_items) {
        if (item.isWelcome()) {
            item = welcome;
            return;
        }
    }
    m_items.append(welcome);
}

QCoro::Task<void> SystemNotificationService::reloadFromStorage(bool mergeWithMemory)
{
    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<PreferenceStore> store = preferences();
    const QString error = co_await store->open();
    if (inboxGone(alive))
        co_return;
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());
    if (!m_accountId) {
        bool ok = false;
        const qint64 stored = store->value(activeUidKey).toString().toLongLong(&ok);
        if (ok)
            m_accountId = validAccount(stored);
    }
    const QJsonDocument meta = QJsonDocument::fromJson(store->value(metaKeyForUser(m_accountId)).toString().toUtf8());
    if (meta.isObject()) {
        const QJsonObject object = meta.object();
        if (const auto created = parsedTime(object.value(QStringLiteral("account_created_at"))); created && !m_accountCreatedAt)
            m_accountCreatedAt = created;
        if (const auto cleared = parsedTime(object.value(QStringLiteral("cleared_before_at")));
            cleared && (!m_clearedBeforeAt || *cleared > *m_clearedBeforeAt))
            m_clearedBeforeAt = cleared;
    }

    bool migration = false;
    QVariant history = store->value(storageKeyForUser(m_accountId));
    QVariantMap removals;
    if (!history.isValid()) {
        history = store->value(legacyKeyForUser(m_accountId));
        if (!history.isValid() && m_accountId) {
            history = store->value(legacyBase);
            if (history.isValid())
                removals.insert(legacyBase, QVariant());
        }
        migration = history.isValid();
    }

    QList<SystemNotificationItem> result;
    if (mergeWithMemory) {
        for (const SystemNotificationItem &item : std::as_const(m_items)) {
            if (!item.isWelcome() && !(m_clearedBeforeAt && item.createdAt <= *m_clearedBeforeAt))
                result.append(item);
        }
    }
    const Timestamp now = inboxNow();
    const Timestamp horizon = shifted(now, 120);
    for (const QString &text : history.toStringList()) {
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
        if (!document.isObject())
            continue;
        SystemNotificationItem entry = SystemNotificationItem::fromJson(document.object());
        if (migration || entry.createdAt > horizon) {
            const Timestamp corrected = shifted(entry.createdAt, -AppClock::offsetFromUtc(entry.createdAt.toDateTime()));
            if (corrected > horizon) {
                if (entry.createdAt > now)
                    entry.createdAt = now;
            } else {
                entry.createdAt = corrected;
            }
        }
        if (!entry.isWelcome() && m_clearedBeforeAt && entry.createdAt <= *m_clearedBeforeAt)
            continue;
        auto match = std::find_if(result.begin(), result.end(), [&entry](const SystemNotificationItem &kept) {
            return kept.id == entry.id || (!kept.isWelcome() && !entry.isWelcome() && isLikelySameContent(kept, entry));
        });
        if (match != result.end()) {
            match->isRead = match->isRead || entry.isRead;
            match->createdAt = std::min(match->createdAt, entry.createdAt);
        } else {
            result.append(entry);
        }
    }
    m_items = result;
    reconcileWelcomeNotification();
    sortNotifications(m_items);
    if (!removals.isEmpty())
        co_await store->write(removals);
    if (migration && !inboxGone(alive))
        co_await saveToStorage();
}

QCoro::Task<void> SystemNotificationService::saveToStorage()
{
    const std::weak_ptr<bool> alive = m_alive;
    try {
        QStringList history;
        for (const SystemNotificationItem &item : std::as_const(m_items)) {
            if (history.size() >= maxItems)
                break;
            history.append(QString::fromUtf8(item.encode()));
        }
        QJsonObject meta;
        if (m_accountCreatedAt)
            meta.insert(QStringLiteral("account_created_at"), m_accountCreatedAt->toIsoString());
        if (m_clearedBeforeAt)
            meta.insert(QStringLiteral("cleared_before_at"), m_clearedBeforeAt->toIsoString());
        const QVariantMap values{
            {storageKeyForUser(m_accountId), history},
            {metaKeyForUser(m_accountId), QString::fromUtf8(QJsonDocument(meta).toJson(QJsonDocument::Compact))}};
        const std::shared_ptr<PreferenceStore> store = preferences();
        const QString error = co_await store->write(values);
        if (!error.isEmpty() && !inboxGone(alive))
            inboxLog(QStringLiteral("Error saving notifications: ") + error);
    } catch (const std::exception &e) {
        if (!inboxGone(alive))
            inboxLog(QStringLiteral("Error saving notifications: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> SystemNotificationService::init()
{
    if (m_isInitialized)
        co_return;
    const std::weak_ptr<bool> alive = m_alive;
    try {
        co_await reloadFromStorage(false);
        if (inboxGone(alive))
            co_return;
        m_isInitialized = true;
        emit changed();
    } catch (const std::exception &e) {
        if (!inboxGone(alive))
            inboxLog(QStringLiteral("Init error: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> SystemNotificationService::bindAccount(std::optional<qint64> userId, std::optional<Timestamp> accountCreatedAt)
{
    const std::weak_ptr<bool> alive = m_alive;
    const std::optional<qint64> account = validAccount(userId);
    if (accountCreatedAt)
        m_accountCreatedAt = accountCreatedAt;
    if (account == m_accountId && m_isInitialized) {
        reconcileWelcomeNotification();
        sortNotifications(m_items);
        co_await saveToStorage();
        if (inboxGone(alive))
            co_return;
        emit changed();
        if (m_accountId)
            co_await syncFromServer(false);
        co_return;
    }
    m_accountId = account;
    m_isInitialized = false;
    m_items.clear();
    m_clearedBeforeAt.reset();
    m_lastSyncAt.reset();
    m_alertedIds.clear();
    if (!accountCreatedAt)
        m_accountCreatedAt.reset();
    try {
        const QVariant active = account ? QVariant(QString::number(*account)) : QVariant();
        const std::shared_ptr<PreferenceStore> store = preferences();
        const QVariantMap values{{activeUidKey, active}};
        co_await store->write(values);
    } catch (...) {
    }
    if (inboxGone(alive) || m_accountId != account)
        co_return;
    co_await init();
    if (inboxGone(alive) || m_accountId != account)
        co_return;
    if (m_accountId)
        co_await syncFromServer(true);
}

bool SystemNotificationService::readByRules(const SystemNotificationItem &item, const std::optional<Timestamp> &lastReadAt) const
{
    return item.isRead || (m_isViewingChannel && m_isAppInForeground) || (lastReadAt && *lastReadAt >= item.createdAt);
}

QCoro::Task<void> SystemNotificationService::syncFromServer(bool force)
{
    if (!m_accountId || m_isSyncing)
        co_return;
    const Timestamp now = inboxNow();
    if (!force && m_lastSyncAt && (now.micros() - m_lastSyncAt->micros()) / 1000000 < 8)
        co_return;
    const std::weak_ptr<bool> alive = m_alive;
    const std::optional<qint64> account = m_accountId;
    m_isSyncing = true;
    try {
        ApiGetOptions options;
        options.queryParams = {{QStringLiteral("limit"), QStringLiteral("100")}};
        const QString path = QStringLiteral("/api/v1/notifications");
        const ApiResponse response = co_await ApiClient::get(path, options);
        if (inboxGone(alive))
            co_return;
        if (response.isSuccess() && m_accountId == account)
            co_await applyServerPage(response.json());
    } catch (const std::exception &e) {
        if (!inboxGone(alive))
            inboxLog(QStringLiteral("Server sync notice: ") + QString::fromUtf8(e.what()));
    }
    if (!inboxGone(alive))
        m_isSyncing = false;
}

QCoro::Task<void> SystemNotificationService::applyServerPage(QJsonObject body)
{
    const std::weak_ptr<bool> alive = m_alive;
    if (const auto created = parsedTime(body.value(QStringLiteral("account_created_at"))))
        m_accountCreatedAt = created;
    if (const auto cleared = parsedTime(body.value(QStringLiteral("cleared_before_at")));
        cleared && (!m_clearedBeforeAt || *cleared > *m_clearedBeforeAt))
        m_clearedBeforeAt = cleared;
    const std::optional<Timestamp> lastReadAt = parsedTime(body.value(QStringLiteral("last_read_at")));
    QList<SystemNotificationItem> fresh;
    bool anyUnreadOnServer = false;
    for (const QJsonValue &value : body.value(QStringLiteral("notifications")).toArray()) {
        if (!value.isObject())
            continue;
        SystemNotificationItem entry = SystemNotificationItem::fromJson(value.toObject());
        anyUnreadOnServer = anyUnreadOnServer || value.toObject().value(QStringLiteral("is_read")) != QJsonValue(true);
        entry.isRead = readByRules(entry, lastReadAt);
        fresh.append(entry);
    }
    const qsizetype serverCount = fresh.size();
    for (const SystemNotificationItem &local : std::as_const(m_items)) {
        if (local.isWelcome() || (m_clearedBeforeAt && local.createdAt <= *m_clearedBeforeAt))
            continue;
        const bool returned = std::any_of(fresh.cbegin(), fresh.cbegin() + serverCount,
                                          [&local](const SystemNotificationItem &s) { return isLikelySameContent(s, local); });
        if (returned)
            continue;
        SystemNotificationItem kept = local;
        kept.isRead = readByRules(kept, lastReadAt);
        fresh.append(kept);
    }
    m_items = fresh;
    reconcileWelcomeNotification();
    sortNotifications(m_items);
    m_lastSyncAt = inboxNow();
    co_await saveToStorage();
    if (inboxGone(alive))
        co_return;
    emit changed();
    if (m_isViewingChannel && m_isAppInForeground && anyUnreadOnServer)
        postRead(std::nullopt);
}

void SystemNotificationService::remember(const QString &id)
{
    m_alertedIds.removeAll(id);
    m_alertedIds.append(id);
    while (m_alertedIds.size() > maxItems)
        m_alertedIds.removeFirst();
}

QCoro::Task<void> SystemNotificationService::add(IncomingSystemNotification n)
{
    const std::weak_ptr<bool> alive = m_alive;
    const QString title = n.title.trimmed();
    const QString body = n.body.trimmed();
    if (title.isEmpty() && body.isEmpty())
        co_return;
    const Timestamp at = n.createdAt ? Timestamp::fromDateTime(n.createdAt->toUTC()) : inboxNow();
    const QString givenId = n.id.value_or(QString()).trimmed();
    const QString id = givenId.isEmpty()
        ? QStringLiteral("notif_") + QString::number(at.millis()) + QLatin1Char('_') + QString::number(m_items.size() + 1)
        : givenId;
    auto blankToNone = [](const std::optional<QString> &text) -> std::optional<QString> {
        return text && !text->trimmed().isEmpty() ? text : std::nullopt;
    };
    SystemNotificationItem entry(id, title.isEmpty() ? QStringLiteral("Korvel") : title, body, n.urgency, at,
                                 n.category.trimmed().isEmpty() ? QStringLiteral("announcement") : n.category.trimmed(),
                                 m_isViewingChannel && m_isAppInForeground);
    entry.actionUrl = blankToNone(n.actionUrl);
    entry.actionLabel = blankToNone(n.actionLabel);
    entry.imageUrl = blankToNone(n.imageUrl);
    entry.extraData = n.extraData;

    auto match = std::find_if(m_items.begin(), m_items.end(), [&id](const SystemNotificationItem &i) { return i.id == id; });
    if (match == m_items.end()) {
        match = std::find_if(m_items.begin(), m_items.end(), [&entry](const SystemNotificationItem &i) {
            return !i.isWelcome() && isLikelySameContent(i, entry);
        });
    }
    if (match != m_items.end()) {
        SystemNotificationItem merged = *match;
        if (!givenId.isEmpty())
            merged.id = givenId;
        if (!merged.actionUrl)
            merged.actionUrl = entry.actionUrl;
        if (!merged.actionLabel)
            merged.actionLabel = entry.actionLabel;
        if (!merged.imageUrl)
            merged.imageUrl = entry.imageUrl;
        if (!merged.extraData)
            merged.extraData = entry.extraData;
        merged.isRead = merged.isRead || entry.isRead;
        *match = merged;
        sortNotifications(m_items);
        co_await saveToStorage();
        if (!inboxGone(alive))
            emit changed();
        co_return;
    }
    m_items.prepend(entry);
    reconcileWelcomeNotification();
    sortNotifications(m_items);
    co_await saveToStorage();
    if (inboxGone(alive))
        co_return;
    emit changed();
    if (entry.isRead) {
        postRead(entry.id);
        co_return;
    }
    if (m_alertedIds.contains(entry.id))
        co_return;
    remember(entry.id);
    alert(entry);
}

void SystemNotificationService::alert(const SystemNotificationItem &item)
{
    const NotificationSettings settings = currentSettings();
    if (item.urgency != NotificationUrgency::critical && !settings.enableAll)
        return;
    const QString shownTitle = QStringLiteral("Korvel: ") + item.title;
    if (m_alerts.desktop) {
        m_alerts.desktop(shownTitle, item.body, settings.playSound);
    } else {
        DesktopNotificationTarget target;
        target.navType = QStringLiteral("system_notification");
        target.partnerId = 0;
        LocalNotificationService::instance().showSystemNotification(shownTitle, item.body, settings.playSound, target);
    }
    if (!m_isAppInForeground || !settings.inAppToasts)
        return;
    const QPointer<SystemNotificationService> self(this);
    std::function<void()> onTap = [self] {
        if (self && self->onOpenNotices)
            self->onOpenNotices();
    };
    const int icon = categoryIcon(item.category, item.urgency);
    if (m_alerts.card) {
        m_alerts.card(item.id, item.body, item.title, icon, onTap);
    } else {
        InAppToastRequest card;
        card.id = item.id;
        card.message = item.body;
        card.title = item.title;
        card.icon = icon;
        card.onTap = onTap;
        card.type = NotificationType::system;
        // The desktop notice just sounded and flashed.
        card.playSound = false;
        card.flashWindow = false;
        LocalNotificationService::instance().showInAppToast(card);
    }
}

void SystemNotificationService::postRead(std::optional<QString> id)
{
    if (!m_accountId)
        return;
    const QJsonObject body = id ? QJsonObject{{QStringLiteral("id"), *id}} : QJsonObject();
    [](QJsonObject payload) -> QCoro::Task<void> {
        const QString path = QStringLiteral("/api/v1/notifications/read");
        const std::optional<QJsonValue> body = QJsonValue(payload);
        co_await ApiClient::post(path, body);
    }(body);
}

QCoro::Task<void> SystemNotificationService::applyRemoteRead(QJsonObject data)
{
    const std::weak_ptr<bool> alive = m_alive;
    if (data.value(QStringLiteral("cleared")).toBool(false)) {
        m_clearedBeforeAt = parsedTime(data.value(QStringLiteral("cleared_before_at"))).value_or(inboxNow());
        const Timestamp cut = *m_clearedBeforeAt;
        m_items.removeIf([cut](const SystemNotificationItem &i) { return !(i.createdAt > cut); });
        sortNotifications(m_items);
    } else {
        const QString id = data.value(QStringLiteral("id")).toVariant().toString().trimmed();
        bool changedAny = false;
        if (!id.isEmpty()) {
            for (SystemNotificationItem &item : m_items) {
                if (item.id == id && !item.isRead) {
                    item.isRead = true;
                    changedAny = true;
                }
            }
        } else {
            const std::optional<Timestamp> readAt = parsedTime(data.value(QStringLiteral("read_at")));
            for (SystemNotificationItem &item : m_items) {
                if (!item.isRead && (!readAt || item.createdAt <= *readAt)) {
                    item.isRead = true;
                    changedAny = true;
                }
            }
        }
        if (!changedAny)
            co_return;
    }
    co_await saveToStorage();
    if (!inboxGone(alive))
        emit changed();
}

void SystemNotificationService::markAllAsRead()
{
    if (unreadCount() == 0)
        return;
    for (SystemNotificationItem &item : m_items)
        item.isRead = true;
    saveToStorage();
    emit changed();
    postRead(std::nullopt);
}

void SystemNotificationService::clearHistory()
{
    m_clearedBeforeAt = inboxNow();
    m_items.clear();
    saveToStorage();
    emit changed();
    if (!m_accountId)
        return;
    []() -> QCoro::Task<void> {
        const QString path = QStringLiteral("/api/v1/notifications");
        co_await ApiClient::del(path);
    }();
}

void SystemNotificationService::setViewingChannel(bool value)
{
    if (value == m_isViewingChannel)
        return;
    m_isViewingChannel = value;
    if (value && m_isAppInForeground)
        markAllAsRead();
}

void SystemNotificationService::setAppInForeground(bool value)
{
    const bool wasForeground = m_isAppInForeground;
    m_isAppInForeground = value;
    if (!value)
        return;
    if (m_isViewingChannel)
        markAllAsRead();
    if (wasForeground || !m_accountId)
        return;
    const QPointer<SystemNotificationService> self(this);
    [](QPointer<SystemNotificationService> service) -> QCoro::Task<void> {
        try {
            co_await service->reloadFromStorage(true);
        } catch (const std::exception &e) {
            if (service)
                inboxLog(QStringLiteral("Init error: ") + QString::fromUtf8(e.what()));
        }
        if (!service)
            co_return;
        emit service->changed();
        co_await service->syncFromServer(false);
    }(self);
}

void SystemNotificationService::resetForLogout()
{
    m_items.clear();
    m_alertedIds.clear();
    m_accountId.reset();
    m_accountCreatedAt.reset();
    m_clearedBeforeAt.reset();
    m_lastSyncAt.reset();
    m_isInitialized = false;
    m_isSyncing = false;
    m_isViewingChannel = false;
    const std::shared_ptr<PreferenceStore> store = preferences();
    [](std::shared_ptr<PreferenceStore> keep) -> QCoro::Task<void> {
        const QVariantMap values{{activeUidKey, QVariant()}};
        co_await keep->write(values);
    }(store);
    emit changed();
}
