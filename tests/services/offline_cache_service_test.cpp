#include "log_capture.h"
#include "services/offline_cache_entry.h"
#include "services/offline_cache_file.h"
#include "services/offline_cache_service.h"
#include "utils/app_clock.h"

#include <QCoroTask>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 dayMs = 24LL * 60 * 60 * 1000;

QCoro::Task<void> noteEnd(QCoro::Task<void> task, QEventLoop *loop, bool *ended)
{
    co_await std::move(task);
    *ended = true;
    loop->quit();
}

// Runs task to its end and tells whether it ended within a bound that no sound run comes near.
// Past the bound unblock() is called, so that a run stuck on a pipe fails its case instead of
// hanging the suite.
bool endsPromptly(QCoro::Task<void> task, const std::function<void()> &unblock)
{
    QEventLoop loop;
    bool ended = false;
    QCoro::Task<void> watched = noteEnd(std::move(task), &loop, &ended);
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bound.start(std::chrono::seconds(20));
    if (!ended)
        loop.exec();
    const bool prompt = ended;
    if (!ended)
        unblock();
    QCoro::waitFor(std::move(watched));
    return prompt;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QUrl api(const char *pathAndQuery)
{
    return QUrl(QStringLiteral("https://api.korvel.test") + QString::fromUtf8(pathAndQuery));
}

// Each case gets a fresh cache in its own folder and a clock it moves by hand.
class OfflineCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("data"));
        OfflineCacheService::setFolder(folder);
        AppClock::setOverride([this] { return QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC); });
    }
    void TearDown() override
    {
        AppClock::setOverride({});
        OfflineCacheService::setFolder(QString());
    }

    // A new cache over the same folder, as after a restart: closed until init.
    void restart() { OfflineCacheService::setFolder(folder); }

    static void wait(QCoro::Task<void> task) { QCoro::waitFor(std::move(task)); }
    static std::optional<QString> cached(const QString &account, const QUrl &address)
    {
        return QCoro::waitFor(OfflineCacheService::getCachedResponse(account, address));
    }
    void store(const QString &account, const QUrl &address, const QString &body)
    {
        wait(OfflineCacheService::cacheResponse(account, body, address));
    }
    OfflineCacheFile::Table fileTable() const { return OfflineCacheFile::read(OfflineCacheService::filePath()).table; }
    int snapshotsInFile() const
    {
        int count = 0;
        for (const QString &key : fileTable().keys())
            count += key.startsWith(OfflineCacheEntry::keyPrefix) ? 1 : 0;
        return count;
    }
    // Puts a table in the file before the cache opens it.
    void plantFile(const OfflineCacheFile::Table &table)
    {
        ASSERT_TRUE(OfflineCacheFile::preparePrivateFolder(folder).isEmpty());
        ASSERT_TRUE(OfflineCacheFile::write(OfflineCacheService::filePath(), table).isEmpty());
    }

    QTemporaryDir dir;
    QString folder;
    qint64 nowMs = 1'700'000'000'000;
    const QString alice = QStringLiteral("1001");
    const QString bob = QStringLiteral("1002");
};

TEST(OfflineCacheEntryTest, KeysIgnoreParameterOrderAndSeparateAccounts)
{
    const QString key = OfflineCacheEntry::keyFor(QStringLiteral("7"), api("/api/v1/dms/5/messages?limit=50&before=9"));
    EXPECT_TRUE(key.startsWith(QStringLiteral("offline_cache_response_v1_")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^offline_cache_response_v1_[0-9a-f]{64}$")).match(key).hasMatch());

    struct Case {
        const char *account;
        const char *url;
        bool same;
    } cases[] = {
        {"7", "https://api.korvel.test/api/v1/dms/5/messages?before=9&limit=50", true},
        {"7", "https://api.korvel.test:443/api/v1/dms/5/messages?before=9&limit=50", true},
        {"8", "https://api.korvel.test/api/v1/dms/5/messages?limit=50&before=9", false},
        {"7", "https://api.korvel.test/api/v1/dms/5/messages?limit=51&before=9", false},
        {"7", "https://api.korvel.test:8443/api/v1/dms/5/messages?limit=50&before=9", false},
        {"7", "https://api.korvel.test/api/v1/dms/6/messages?limit=50&before=9", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(OfflineCacheEntry::keyFor(QString::fromUtf8(c.account), QUrl(QString::fromUtf8(c.url))) == key, c.same);
    }
    EXPECT_EQ(OfflineCacheEntry::keyText(QStringLiteral("7"), QUrl(QStringLiteral("http://[::1]:8080/api/v1/friends?b=2&a=1"))),
              QStringLiteral("7|http://[::1]:8080/api/v1/friends?a=1&b=2"));
    EXPECT_EQ(OfflineCacheEntry::keyText(QStringLiteral("7"), QUrl(QStringLiteral("https://h/api/v1/friends?"))),
              QStringLiteral("7|https://h/api/v1/friends"));
}

TEST(OfflineCacheEntryTest, EntryTextKeepsMemberOrderAndBodyExactly)
{
    const QString body = QStringLiteral("{\"a\": [1, 2],\n \"t\": \"\\u00e9 \xd1\x8f \\\" /\"}");
    const OfflineCacheEntry entry{OfflineCacheEntry::Shape::Complete, QStringLiteral("7"), QStringLiteral("/api/v1/friends"), 42, body};
    const QByteArray text = entry.encode();
    EXPECT_TRUE(text.startsWith("{\"account\":\"7\",\"path\":\"/api/v1/friends\",\"saved\":42,\"body\":")) << text.constData();
    const OfflineCacheEntry back = OfflineCacheEntry::decode(text);
    EXPECT_EQ(back.shape, OfflineCacheEntry::Shape::Complete);
    EXPECT_EQ(back.body, body);
    EXPECT_EQ(back.saved, 42);

    struct Case {
        const char *text;
        OfflineCacheEntry::Shape shape;
    } cases[] = {
        {"not json", OfflineCacheEntry::Shape::NotObject},
        {"[1]", OfflineCacheEntry::Shape::NotObject},
        {"", OfflineCacheEntry::Shape::NotObject},
        {R"({"account":"7","path":"/p","body":"b"})", OfflineCacheEntry::Shape::Incomplete},
        {R"({"account":"7","path":"/p","saved":1.5,"body":"b"})", OfflineCacheEntry::Shape::Incomplete},
        {R"({"account":"7","path":"/p","saved":"1","body":"b"})", OfflineCacheEntry::Shape::Incomplete},
        {R"({"account":7,"path":"/p","saved":1,"body":"b"})", OfflineCacheEntry::Shape::Incomplete},
        {R"({"account":"7","path":"/p","saved":1,"body":{}})", OfflineCacheEntry::Shape::Incomplete},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OfflineCacheEntry::decode(QByteArray(c.text)).shape, c.shape);
    }
}

TEST_F(OfflineCacheTest, AnswersOnlyTheAccountThatSavedAndSurvivesARestart)
{
    const QString body = QStringLiteral("[{\"id\": 1, \"name\": \"\xd0\x90\xd0\xbb\xd0\xb8\"}]");
    store(alice, api("/api/v1/friends?b=2&a=1"), body);

    EXPECT_EQ(cached(alice, api("/api/v1/friends?a=1&b=2")), body);
    EXPECT_EQ(cached(bob, api("/api/v1/friends?a=1&b=2")), std::nullopt);
    EXPECT_EQ(cached(alice, api("/api/v1/friends")), std::nullopt);
    EXPECT_EQ(cached(QString(), api("/api/v1/friends?a=1&b=2")), std::nullopt);

    restart();
    EXPECT_EQ(cached(alice, api("/api/v1/friends?a=1&b=2")), body);

    // An empty account stores nothing.
    store(QString(), api("/api/v1/dms"), QStringLiteral("[]"));
    EXPECT_EQ(snapshotsInFile(), 1);
}

TEST_F(OfflineCacheTest, AgeLimitIsSevenDaysInclusive)
{
    const qint64 saved = nowMs;
    store(alice, api("/api/v1/friends"), QStringLiteral("old"));

    nowMs = saved - 1000; // a save time in the future counts as fresh
    EXPECT_EQ(cached(alice, api("/api/v1/friends")), QStringLiteral("old"));
    nowMs = saved + 7 * dayMs;
    EXPECT_EQ(cached(alice, api("/api/v1/friends")), QStringLiteral("old"));
    nowMs = saved + 7 * dayMs + 1;
    EXPECT_EQ(cached(alice, api("/api/v1/friends")), std::nullopt);
    EXPECT_EQ(snapshotsInFile(), 1) << "a read leaves the entry in place";

    // The next write trims it away for good.
    store(alice, api("/api/v1/dms"), QStringLiteral("new"));
    nowMs = saved;
    EXPECT_EQ(cached(alice, api("/api/v1/friends")), std::nullopt);
    EXPECT_EQ(snapshotsInFile(), 1);
}

TEST_F(OfflineCacheTest, OversizedEntryIsNotStoredAndKeepsTheOlderSnapshot)
{
    const QUrl address = api("/api/v1/channels/5/messages");
    store(alice, address, QStringLiteral("small"));

    // The entry text around the body adds the members and the time.
    const QString overhead = QString::fromUtf8(OfflineCacheEntry{OfflineCacheEntry::Shape::Complete, alice, address.path(), nowMs, QString()}.encode());
    const QString fits(OfflineCacheService::maxEntryBytes - overhead.size(), QLatin1Char('x'));
    store(alice, address, fits + QLatin1Char('y'));
    EXPECT_EQ(cached(alice, address), QStringLiteral("small"));

    store(alice, address, fits);
    EXPECT_EQ(cached(alice, address), fits);
}

TEST_F(OfflineCacheTest, TrimKeepsTheNewestWithinCountAndTotalSize)
{
    for (int i = 0; i < 97; ++i) {
        store(alice, QUrl(QStringLiteral("https://api.korvel.test/api/v1/channels/1/messages?page=%1").arg(i)), QStringLiteral("p%1").arg(i));
        nowMs += 1;
    }
    EXPECT_EQ(snapshotsInFile(), 96);
    EXPECT_EQ(cached(alice, api("/api/v1/channels/1/messages?page=0")), std::nullopt);
    EXPECT_EQ(cached(alice, api("/api/v1/channels/1/messages?page=1")), QStringLiteral("p1"));
    EXPECT_EQ(cached(alice, api("/api/v1/channels/1/messages?page=96")), QStringLiteral("p96"));

    // Ten entries of about 480 KiB pass 4 MiB: the oldest go until the total fits.
    wait(OfflineCacheService::clearAllCache());
    const QString big(480 * 1024, QLatin1Char('b'));
    for (int i = 0; i < 10; ++i) {
        store(alice, QUrl(QStringLiteral("https://api.korvel.test/api/v1/events/%1").arg(i)), big);
        nowMs += 1;
    }
    qint64 total = 0;
    for (const QByteArray &text : fileTable())
        total += text.size();
    EXPECT_LE(total, OfflineCacheService::maxTotalBytes);
    EXPECT_EQ(snapshotsInFile(), 8);
    EXPECT_EQ(cached(alice, QUrl(QStringLiteral("https://api.korvel.test/api/v1/events/1"))), std::nullopt);
    EXPECT_EQ(cached(alice, QUrl(QStringLiteral("https://api.korvel.test/api/v1/events/2"))), big);
}

TEST_F(OfflineCacheTest, UnreadableEntriesAreDroppedByTrimAndInvalidation)
{
    const OfflineCacheEntry noTime{OfflineCacheEntry::Shape::Complete, bob, QStringLiteral("/api/v1/dms"), 0, QString()};
    QByteArray withoutSaved = noTime.encode();
    withoutSaved.replace("\"saved\":0,", "");
    plantFile({{OfflineCacheEntry::keyPrefix + QStringLiteral("garbage"), "not json"},
               {OfflineCacheEntry::keyPrefix + QStringLiteral("nosaved"), withoutSaved}});

    // Invalidation drops what is not an object whatever its account; the other stays.
    wait(OfflineCacheService::invalidateResponses(alice, [](const QString &) { return false; }));
    EXPECT_EQ(snapshotsInFile(), 1);
    // A trim drops an object without a save time.
    store(alice, api("/api/v1/dms"), QStringLiteral("[]"));
    EXPECT_EQ(snapshotsInFile(), 1);
    EXPECT_EQ(cached(alice, api("/api/v1/dms")), QStringLiteral("[]"));
}

TEST_F(OfflineCacheTest, InvalidationTouchesOnlyTheAccountsMatchingPaths)
{
    store(alice, api("/api/v1/academies/3/channels"), QStringLiteral("a-channels"));
    store(alice, api("/api/v1/academies/3/members?limit=10"), QStringLiteral("a-members"));
    store(alice, api("/api/v1/friends"), QStringLiteral("a-friends"));
    store(bob, api("/api/v1/academies/3/channels"), QStringLiteral("b-channels"));

    QStringList seen;
    wait(OfflineCacheService::invalidateResponses(alice, [&seen](const QString &path) {
        seen << path;
        return path.contains(QLatin1String("/academies"));
    }));
    EXPECT_EQ(cached(alice, api("/api/v1/academies/3/channels")), std::nullopt);
    EXPECT_EQ(cached(alice, api("/api/v1/academies/3/members?limit=10")), std::nullopt);
    EXPECT_EQ(cached(alice, api("/api/v1/friends")), QStringLiteral("a-friends"));
    EXPECT_EQ(cached(bob, api("/api/v1/academies/3/channels")), QStringLiteral("b-channels"));
    EXPECT_TRUE(seen.contains(QStringLiteral("/api/v1/academies/3/members"))) << "rules see the path without its query";

    restart();
    EXPECT_EQ(cached(alice, api("/api/v1/academies/3/channels")), std::nullopt);
}

TEST_F(OfflineCacheTest, QueuedWritesRunInCallOrder)
{
    // Not awaited one by one: the invalidation still runs after the write before it.
    QCoro::Task<void> write = OfflineCacheService::cacheResponse(alice, QStringLiteral("x"), api("/api/v1/friends"));
    QCoro::Task<void> drop = OfflineCacheService::invalidateResponses(alice, [](const QString &) { return true; });
    QCoro::Task<void> again = OfflineCacheService::cacheResponse(alice, QStringLiteral("y"), api("/api/v1/dms"));
    wait(std::move(write));
    wait(std::move(drop));
    wait(std::move(again));
    EXPECT_EQ(cached(alice, api("/api/v1/friends")), std::nullopt);
    EXPECT_EQ(cached(alice, api("/api/v1/dms")), QStringLiteral("y"));
    restart();
    EXPECT_EQ(cached(alice, api("/api/v1/dms")), QStringLiteral("y"));
    EXPECT_EQ(snapshotsInFile(), 1);
}

TEST_F(OfflineCacheTest, PurgeDiscardsEarlierQueuedWritesButNotLaterOnes)
{
    plantFile({{QStringLiteral("offline_cache_other"), "left by someone"}});
    store(alice, api("/api/v1/friends"), QStringLiteral("before"));
    wait(OfflineCacheService::cacheUserProfile(alice, QJsonObject{{QStringLiteral("id"), 1001}}));

    QCoro::Task<void> early = OfflineCacheService::cacheResponse(alice, QStringLiteral("early"), api("/api/v1/dms"));
    QCoro::Task<void> purge = OfflineCacheService::clearAllCache();
    QCoro::Task<void> late = OfflineCacheService::cacheResponse(alice, QStringLiteral("late"), api("/api/v1/academies/discover"));
    wait(std::move(early));
    wait(std::move(purge));
    wait(std::move(late));

    EXPECT_EQ(cached(alice, api("/api/v1/friends")), std::nullopt);
    EXPECT_EQ(cached(alice, api("/api/v1/dms")), std::nullopt);
    EXPECT_EQ(cached(alice, api("/api/v1/academies/discover")), QStringLiteral("late"));
    EXPECT_EQ(OfflineCacheService::getCachedUserProfile(alice), std::nullopt);
    const OfflineCacheFile::Table onDisk = fileTable();
    EXPECT_EQ(onDisk.size(), 1);
    EXPECT_FALSE(onDisk.contains(QStringLiteral("offline_cache_other")));
    EXPECT_FALSE(onDisk.contains(OfflineCacheService::profileKey));
}

TEST_F(OfflineCacheTest, ReadInFlightWhenAPurgeStartsGivesNothing)
{
    store(alice, api("/api/v1/friends"), QStringLiteral("before"));
    restart();
    // The worker threads are held busy, so the read surely waits for the file to load
    // while the purge begins.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore hold;
    pool->start([&hold] { hold.acquire(); });
    QCoro::Task<std::optional<QString>> read = OfflineCacheService::getCachedResponse(alice, api("/api/v1/friends"));
    QCoro::Task<void> purge = OfflineCacheService::clearAllCache();
    EXPECT_FALSE(read.isReady());
    hold.release();
    EXPECT_EQ(QCoro::waitFor(std::move(read)), std::nullopt);
    wait(std::move(purge));
    pool->setMaxThreadCount(threads);
}

TEST_F(OfflineCacheTest, ProfileIsAnsweredOnlyForItsAccountAndOnlyOnceOpen)
{
    const QJsonObject profile{{QStringLiteral("id"), 1001}, {QStringLiteral("username"), QStringLiteral("alice")}};
    wait(OfflineCacheService::cacheUserProfile(alice, profile));
    EXPECT_EQ(OfflineCacheService::getCachedUserProfile(alice), profile);
    EXPECT_EQ(OfflineCacheService::getCachedUserProfile(bob), std::nullopt);
    EXPECT_EQ(OfflineCacheService::getCachedUserProfile(QString()), std::nullopt);

    restart();
    EXPECT_EQ(OfflineCacheService::getCachedUserProfile(alice), std::nullopt) << "not before init";
    wait(OfflineCacheService::init());
    EXPECT_EQ(OfflineCacheService::getCachedUserProfile(alice), profile);

    // One slot: the next account's profile replaces it.
    wait(OfflineCacheService::cacheUserProfile(bob, QJsonObject{{QStringLiteral("id"), 1002}}));
    EXPECT_EQ(OfflineCacheService::getCachedUserProfile(alice), std::nullopt);
    EXPECT_EQ(OfflineCacheService::getCachedUserProfile(bob)->value(QStringLiteral("id")).toInteger(), 1002);
}

TEST_F(OfflineCacheTest, DamagedProfileSlotReadsAsNone)
{
    for (const QByteArray &text : {QByteArray("{broken"), QByteArray("[]"), QByteArray(R"({"account":"1001","profile":"x"})")}) {
        SCOPED_TRACE(text.constData());
        restart();
        plantFile({{OfflineCacheService::profileKey, text}});
        wait(OfflineCacheService::init());
        EXPECT_EQ(OfflineCacheService::getCachedUserProfile(alice), std::nullopt);
    }
}

TEST_F(OfflineCacheTest, FileAndFolderAreOwnerOnly)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "POSIX permissions";
#endif
    // A folder that exists with wider rights is tightened.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::Permissions(0x7755)));
    store(alice, api("/api/v1/friends"), QStringLiteral("[]"));

    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFileInfo file(OfflineCacheService::filePath());
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.permissions() & others, QFile::Permissions());
    EXPECT_TRUE(file.permissions() & QFile::ReadOwner && file.permissions() & QFile::WriteOwner);
    EXPECT_EQ(QFileInfo(folder).permissions() & others, QFile::Permissions());
    // Nothing but the file is left in the folder (no temporary files).
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("offline_cache.bin")});

    // A fresh folder is made private too.
    const QString fresh = dir.filePath(QStringLiteral("a/b"));
    OfflineCacheService::setFolder(fresh);
    store(alice, api("/api/v1/friends"), QStringLiteral("[]"));
    EXPECT_EQ(QFileInfo(fresh).permissions() & others, QFile::Permissions());
}

TEST_F(OfflineCacheTest, UnusableFolderKeepsTheCacheClosedAndIsRetried)
{
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    store(alice, api("/api/v1/friends"), QStringLiteral("[]"));
    EXPECT_EQ(cached(alice, api("/api/v1/friends")), std::nullopt);
    wait(OfflineCacheService::cacheUserProfile(alice, QJsonObject{{QStringLiteral("id"), 1}}));
    EXPECT_EQ(OfflineCacheService::getCachedUserProfile(alice), std::nullopt);
    wait(OfflineCacheService::clearAllCache());

    // The next call tries again.
    ASSERT_TRUE(QFile::remove(folder));
    store(alice, api("/api/v1/friends"), QStringLiteral("[1]"));
    EXPECT_EQ(cached(alice, api("/api/v1/friends")), QStringLiteral("[1]"));
}

#ifdef Q_OS_UNIX
TEST_F(OfflineCacheTest, OpensOnlyItsOwnPlainFileWithinTheLimitsAndReplacesWhateverElseIsThere)
{
    // A proper cache file holding one of alice's snapshots, kept outside the cache's folder.
    const QUrl friends = api("/api/v1/friends");
    store(alice, friends, QStringLiteral("[1]"));
    const QString valid = dir.filePath(QStringLiteral("valid.bin"));
    ASSERT_TRUE(QFile::rename(OfflineCacheService::filePath(), valid));
    const QByteArray validBytes = contentsOf(valid);
    const OfflineCacheFile::Table validTable = OfflineCacheFile::decode(validBytes).value();
    const QString nowhere = dir.filePath(QStringLiteral("nowhere.bin"));

    // Well-formed tables beyond what the cache ever writes.
    OfflineCacheFile::Table tooLarge = validTable;
    while (OfflineCacheFile::encode(tooLarge).size() <= OfflineCacheFile::maxFileBytes)
        tooLarge.insert(QStringLiteral("offline_cache_other_%1").arg(tooLarge.size()), QByteArray(OfflineCacheFile::maxValueBytes, 'x'));
    OfflineCacheFile::Table tooMany = validTable;
    while (tooMany.size() <= OfflineCacheFile::maxFileEntries)
        tooMany.insert(QStringLiteral("offline_cache_other_%1").arg(tooMany.size()), "x");
    OfflineCacheFile::Table entryTooLarge = validTable;
    entryTooLarge.insert(QStringLiteral("offline_cache_other"), QByteArray(OfflineCacheFile::maxValueBytes + 1, 'x'));
    const auto planted = [](const OfflineCacheFile::Table &table) {
        return [table](const QString &path) { return OfflineCacheFile::write(path, table).isEmpty(); };
    };

    struct Case {
        const char *name;
        std::function<bool(const QString &path)> plant;
        bool opens;
    };
    std::vector<Case> cases = {
        {"the cache's own file", [&](const QString &path) { return QFile::copy(valid, path); }, true},
        {"a link to a cache file", [&](const QString &path) { return QFile::link(valid, path); }, false},
        {"a link to nowhere", [&](const QString &path) { return QFile::link(nowhere, path); }, false},
        {"a named pipe", [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }, false},
        {"a file over the size limit", planted(tooLarge), false},
        {"a count over the entry limit", planted(tooMany), false},
        {"an entry over the entry size limit", planted(entryTooLarge), false},
    };
    // Only the superuser can give a file away.
    if (::geteuid() == 0) {
        cases.push_back({"a file of another user", [&](const QString &path) {
                             return QFile::copy(valid, path) && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
                         },
                         false});
    }

    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OfflineCacheService::setFolder(dir.filePath(QStringLiteral("case%1").arg(++n)));
        const QString path = OfflineCacheService::filePath();
        ASSERT_TRUE(OfflineCacheFile::preparePrivateFolder(QFileInfo(path).path()).isEmpty());
        ASSERT_TRUE(c.plant(path));
        // Lets a reader or a writer stuck on a pipe at the path go on.
        const auto unblock = [path] {
            const QByteArray name = QFile::encodeName(path);
            const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
            const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            for (const int fd : {reader, writer}) {
                if (fd >= 0)
                    ::close(fd);
            }
        };

        LogCapture log(false);
        EXPECT_TRUE(endsPromptly(OfflineCacheService::init(), unblock)) << "opening blocked";
        EXPECT_EQ(cached(alice, friends) == QStringLiteral("[1]"), c.opens);
        // The cache works, and its next save puts a proper file in place of whatever was there.
        EXPECT_TRUE(endsPromptly(OfflineCacheService::cacheResponse(bob, QStringLiteral("[2]"), friends), unblock)) << "saving blocked";
        EXPECT_EQ(cached(bob, friends), QStringLiteral("[2]"));

        const QStringList lines = log.ownLines().filter(QStringLiteral("[OfflineCache]"));
        EXPECT_EQ(lines.size(), c.opens ? 0 : 1) << lines.join(QLatin1Char('\n')).toStdString();
        if (!c.opens && !lines.isEmpty())
            EXPECT_TRUE(lines.first().startsWith(QStringLiteral("[OfflineCache] Starting empty: "))) << lines.first().toStdString();

        const QFileInfo info(path);
        EXPECT_TRUE(info.isFile() && !info.isSymLink());
        const OfflineCacheFile::ReadResult saved = OfflineCacheFile::read(path);
        EXPECT_TRUE(saved.problem.isEmpty()) << saved.problem.toStdString();
        EXPECT_EQ(saved.table.size(), c.opens ? 2 : 1);
        EXPECT_EQ(contentsOf(valid), validBytes) << "a link's target is never written";
        EXPECT_FALSE(QFileInfo::exists(nowhere)) << "a link's target is never written";
    }
}
#endif

TEST_F(OfflineCacheTest, TheFullestCacheReopensButALargerProfileIsNotStored)
{
    // As many snapshots as a trim keeps, of as much text in all.
    OfflineCacheFile::Table table;
    const qint64 each = OfflineCacheService::maxTotalBytes / OfflineCacheService::maxEntries;
    const auto page = [](int i) { return QUrl(QStringLiteral("https://api.korvel.test/api/v1/channels/1/messages?page=%1").arg(i)); };
    for (int i = 0; i < OfflineCacheService::maxEntries; ++i) {
        const QUrl address = page(i);
        OfflineCacheEntry entry{OfflineCacheEntry::Shape::Complete, alice, address.path(), nowMs, QString()};
        entry.body = QString(each - entry.encode().size(), QLatin1Char('x'));
        table.insert(OfflineCacheEntry::keyFor(alice, address), entry.encode());
    }
    plantFile(table);

    // The profile slot at its cap, and one byte over it.
    const QByteArray bare = QJsonDocument(QJsonObject{{QStringLiteral("account"), alice},
                                                      {QStringLiteral("profile"), QJsonObject{{QStringLiteral("bio"), QString()}}}})
                                .toJson(QJsonDocument::Compact);
    const QString bio(OfflineCacheService::maxEntryBytes - bare.size(), QLatin1Char('b'));
    const QJsonObject fits{{QStringLiteral("bio"), bio}};
    const QJsonObject over{{QStringLiteral("bio"), bio + QLatin1Char('b')}};
    wait(OfflineCacheService::cacheUserProfile(alice, fits));
    wait(OfflineCacheService::cacheUserProfile(alice, over));
    EXPECT_EQ(OfflineCacheService::getCachedUserProfile(alice), fits);

    restart();
    wait(OfflineCacheService::init());
    EXPECT_EQ(OfflineCacheService::getCachedUserProfile(alice), fits);
    for (int i = 0; i < OfflineCacheService::maxEntries; ++i)
        EXPECT_TRUE(cached(alice, page(i)).has_value()) << i;
}

TEST_F(OfflineCacheTest, CorruptFileReadsAsEmptyAndIsReplacedByThePurge)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(OfflineCacheService::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("KOC\x01 this is not a table");
    file.close();

    wait(OfflineCacheService::init());
    EXPECT_EQ(cached(alice, api("/api/v1/friends")), std::nullopt);
    wait(OfflineCacheService::clearAllCache());
    const auto read = OfflineCacheFile::read(OfflineCacheService::filePath());
    EXPECT_TRUE(read.problem.isEmpty()) << read.problem.toStdString();
    EXPECT_TRUE(read.table.isEmpty());
}

TEST(OfflineCacheFileTest, GarbledContentsDecodeToNothingWithoutCrashing)
{
    const OfflineCacheFile::Table table{
        {QStringLiteral("offline_cache_response_v1_ab"), QByteArray(R"({"account":"1","path":"/p","saved":1,"body":"b"})")},
        {QStringLiteral("offline_cached_user_profile_data"), QByteArray("{}")},
        {QStringLiteral("empty"), QByteArray()},
    };
    const QByteArray good = OfflineCacheFile::encode(table);
    ASSERT_EQ(OfflineCacheFile::decode(good), table);
    EXPECT_EQ(OfflineCacheFile::encode(table), good) << "the same table gives the same bytes";

    // Every cut-short file, and the whole file with bytes after it.
    for (qsizetype length = 0; length < good.size(); ++length)
        EXPECT_EQ(OfflineCacheFile::decode(good.left(length)), std::nullopt) << length;
    EXPECT_EQ(OfflineCacheFile::decode(good + '\0'), std::nullopt);

    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"other magic", QByteArray("KOC\x02") + good.mid(4)},
        {"huge count", good.left(4) + QByteArray("\xff\xff\xff\xff", 4) + good.mid(8)},
        {"huge key length", good.left(8) + QByteArray("\xfe\xff\xff\x7f", 4) + good.mid(12)},
        {"text", QByteArray("{\"offline_cache_response_v1_ab\": \"x\"}")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OfflineCacheFile::decode(c.bytes), std::nullopt) << c.name;

    // Random damage: any outcome but a crash is fine; a table that decodes re-encodes.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = good;
        const int flips = 1 + random.bounded(4);
        for (int i = 0; i < flips; ++i)
            bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
        if (const auto decoded = OfflineCacheFile::decode(bytes))
            EXPECT_EQ(OfflineCacheFile::decode(OfflineCacheFile::encode(*decoded)), decoded);
    }
}

} // namespace
