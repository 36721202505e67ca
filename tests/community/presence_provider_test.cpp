#include "models/ws_event.h"
#include "providers/presence_provider.h"
#include "services/auto_presence_service.h"
#include "utils/manual_app_timer.h"
#include "utils/preference_store.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kPresenceSelf = 1;
constexpr qint64 kPresenceBlocked = 9;

QJsonObject presenceJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

WsEvent presenceEvent(const char *type, const char *data)
{
    WsEvent e;
    e.t = QString::fromLatin1(type);
    e.d = presenceJson(data);
    return e;
}

// Users 1 (signed in) and 9 (blocked) beside others, with a shown status from a local
// automatic presence service.
class PresenceProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreferenceStore::setShared(prefs);
        PresenceProvider::Dependencies deps;
        deps.timer = &timer;
        deps.autoPresence = &autoPresence;
        deps.selfUserId = [] { return kPresenceSelf; };
        deps.isBlocked = [](qint64 id) { return id == kPresenceBlocked; };
        presence = std::make_unique<PresenceProvider>(std::move(deps));
    }
    void TearDown() override
    {
        presence.reset();
        autoPresence.reset();
        PreferenceStore::setShared(nullptr);
    }

    // Known statuses from a compact "id:status,id:status" text.
    void know(const QString &text)
    {
        presence->clear();
        for (const QString &pair : text.split(u',', Qt::SkipEmptyParts)) {
            const QStringList parts = pair.split(u':');
            presence->setStatus(parts[0].toLongLong(), parts[1]);
        }
    }
    QString statuses(const QList<qint64> &ids) const
    {
        QStringList out;
        for (qint64 id : ids)
            out.append(QString::number(id) + u':' + presence->getStatus(id, QStringLiteral("?")));
        return out.join(u',');
    }

    ManualAppTimer timer;
    std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
    AutoPresenceService autoPresence{&timer};
    std::unique_ptr<PresenceProvider> presence;
};

TEST_F(PresenceProviderTest, ReadsKnownStatusesFallbacksAndBlockedUsers)
{
    know(QStringLiteral("2:idle,3:invisible,9:online"));
    struct Case {
        qint64 id;
        const char *fallback;
        const char *status;
        bool online;
    } cases[] = {
        {4, "", "offline", false},       // unknown, no fallback
        {4, "dnd", "dnd", true},         // unknown: the record's own status
        {2, "online", "idle", true},     // a known status beats the fallback
        {3, "", "invisible", false},
        {9, "online", "offline", false}, // blocked: offline whatever is known
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(presence->getStatus(c.id, QString::fromLatin1(c.fallback)), QString::fromLatin1(c.status));
        EXPECT_EQ(presence->isOnline(c.id, QString::fromLatin1(c.fallback)), c.online);
    }
    EXPECT_EQ(presence->statusOf(QStringLiteral("2")), "idle");
    EXPECT_EQ(presence->statusOf(QStringLiteral("x2"), QStringLiteral("dnd")), "dnd");
}

TEST_F(PresenceProviderTest, ReadyOnlineListSetsListedUsersAndTakesTheRestOffline)
{
    autoPresence.syncFromRemoteSelfStatus(QStringLiteral("dnd"), QStringLiteral("dnd"));
    struct Case {
        const char *known;
        const char *ready;
        const char *expected;
    } cases[] = {
        // Without statuses a chosen idle stays, an offline user in the list turns online.
        {"2:idle,3:offline", R"({"online_users":[2,3]})", "1:?,2:idle,3:online,4:?"},
        // With statuses every listed user takes the given one, else online.
        {"2:idle,3:offline", R"({"online_users":[2,3],"user_statuses":{"2":"online","3":"dnd"}})",
         "1:?,2:online,3:dnd,4:?"},
        {"2:idle", R"({"online_users":[2,4],"user_statuses":{"4":"idle"}})", "2:online,4:idle,3:?"},
        // Missing users go offline, except invisible ones; the signed-in user is never taken offline.
        {"1:online,2:online,3:invisible,4:dnd", R"({"online_users":[]})", "1:online,2:offline,3:invisible,4:offline"},
        // Non-numbers and nulls are skipped; a status key that is no integer is dropped.
        {"", R"({"online_users":[2,null,"3",4.0],"user_statuses":{"x":"dnd","2":"idle"}})",
         "2:idle,3:?,4:online"},
        // The signed-in user in the list shows the automatic presence service's status.
        {"1:online", R"({"online_users":[1,5],"user_statuses":{"1":"offline"}})", "1:dnd,5:online"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ready);
        know(QString::fromLatin1(c.known));
        presence->onWsEvent(presenceEvent("READY", c.ready));
        QList<qint64> ids;
        for (const QString &e : QString::fromLatin1(c.expected).split(u','))
            ids.append(e.section(u':', 0, 0).toLongLong());
        EXPECT_EQ(statuses(ids), QString::fromLatin1(c.expected));
    }
}

TEST_F(PresenceProviderTest, SocketReportsFollowTheirRules)
{
    autoPresence.syncFromRemoteSelfStatus(QStringLiteral("idle"), QStringLiteral("idle"));
    struct Case {
        const char *known;
        const char *type;
        const char *data;
        const char *expected;
    } cases[] = {
        {"2:online", "PRESENCE_UPDATE", R"({"user_id":2})", "2:offline"},
        {"2:online", "PRESENCE_UPDATE", R"({"userId":2,"status":"dnd"})", "2:dnd"},
        {"2:invisible", "PRESENCE_UPDATE", R"({"user_id":2,"status":"offline"})", "2:offline"},
        {"2:invisible", "USER_UPDATE", R"({"id":2,"status":"offline"})", "2:invisible"},
        {"2:online", "USER_UPDATE", R"({"user_id":2,"status":"idle"})", "2:idle"},
        {"2:online", "USER_UPDATE", R"({"id":2,"status":""})", "2:online"},
        {"2:online", "USER_UPDATE", R"({"id":2,"username":"x"})", "2:online"},
        {"2:online", "PRESENCE_UPDATE", R"({"status":"dnd"})", "2:online"},
        {"2:online", "TYPING_START", R"({"user_id":2,"status":"dnd"})", "2:online"},
        // Any report about the signed-in user stores the shown status instead.
        {"1:online", "USER_UPDATE", R"({"id":1,"status":"offline"})", "1:idle"},
        {"1:online", "PRESENCE_UPDATE", R"({"user_id":1,"status":"online","is_auto":true})", "1:idle"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.data);
        know(QString::fromLatin1(c.known));
        presence->onWsEvent(presenceEvent(c.type, c.data));
        const qint64 id = QString::fromLatin1(c.expected).section(u':', 0, 0).toLongLong();
        EXPECT_EQ(statuses({id}), QString::fromLatin1(c.expected));
    }

    // A manual choice reported for the signed-in user reaches the automatic presence service first.
    presence->onWsEvent(presenceEvent("PRESENCE_UPDATE", R"({"user_id":1,"status":"dnd","manual_status":"dnd"})"));
    EXPECT_EQ(autoPresence.manualStatus(), "dnd");
    EXPECT_EQ(presence->getStatus(kPresenceSelf), "dnd");
    presence->onWsEvent(presenceEvent("READY", R"({"manual_status":"invisible","online_users":[1]})"));
    EXPECT_EQ(presence->getStatus(kPresenceSelf), "invisible");
}

TEST_F(PresenceProviderTest, OtherUsersChangesNotifyOncePerWindowTheFirstEventOpens)
{
    QSignalSpy changed(presence.get(), &PresenceProvider::changed);
    presence->onWsEvent(presenceEvent("PRESENCE_UPDATE", R"({"user_id":2,"status":"online"})"));
    timer.advance(30);
    presence->onWsEvent(presenceEvent("USER_UPDATE", R"({"id":3,"status":"dnd"})"));
    timer.advance(29);
    presence->onWsEvent(presenceEvent("PRESENCE_UPDATE", R"({"user_id":4,"status":"idle"})"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(presence->getStatus(4), "idle"); // stored at once, announced later
    timer.advance(1);                          // 60 ms after the first event, not after the last
    EXPECT_EQ(changed.count(), 1);
    timer.advance(200);
    EXPECT_EQ(changed.count(), 1);

    // An unchanged status opens no window; the signed-in user's change is announced at once.
    presence->onWsEvent(presenceEvent("PRESENCE_UPDATE", R"({"user_id":2,"status":"online"})"));
    EXPECT_FALSE(presence->hasPendingNotification());
    presence->onWsEvent(presenceEvent("PRESENCE_UPDATE", R"({"user_id":1,"status":"online"})"));
    EXPECT_EQ(changed.count(), 2);

    // Operations notify at once; disposal drops a pending window and unregisters the store.
    presence->onWsEvent(presenceEvent("PRESENCE_UPDATE", R"({"user_id":2,"status":"dnd"})"));
    presence->setStatus(5, QStringLiteral("idle"));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(PresenceProvider::current(), presence.get());
    presence->dispose();
    timer.advance(100);
    presence->setStatus(6, QStringLiteral("idle"));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(PresenceProvider::current(), nullptr);
}

TEST_F(PresenceProviderTest, SeedsNeverOverwriteWhileAuthoritativeStatusesDo)
{
    know(QStringLiteral("2:offline,3:idle"));
    QSignalSpy changed(presence.get(), &PresenceProvider::changed);
    presence->seedStatuses({{2, QStringLiteral("online")}, {3, QStringLiteral("dnd")}});
    EXPECT_EQ(changed.count(), 0);
    presence->seedStatuses({{2, QStringLiteral("online")}, {4, QStringLiteral("")}, {5, QStringLiteral("dnd")}});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(statuses({2, 3, 4, 5}), "2:offline,3:idle,4:?,5:dnd");

    presence->applyAuthoritativeStatuses({{2, QStringLiteral("online")}, {3, QStringLiteral("")},
                                          {0, QStringLiteral("dnd")}, {kPresenceSelf, QStringLiteral("offline")}});
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(statuses({0, 1, 2, 3}), "0:?,1:online,2:online,3:idle");
    presence->applyAuthoritativeStatuses({{2, QStringLiteral("online")}});
    presence->applyAuthoritativeStatuses({});
    EXPECT_EQ(changed.count(), 2);
}

} // namespace
