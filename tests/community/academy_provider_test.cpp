#include "community_backend.h"
#include "l10n/app_localizations.h"
#include "models/ws_event.h"
#include "providers/academy_provider.h"
#include "providers/academy_rules.h"
#include "services/api_realtime_credentials.h"
#include "services/websocket_service.h"
#include "services/ws_resync.h"

#include <QAbstractItemModelTester>
#include <QHttpServer>

namespace {

constexpr qint64 kCppCircle = 1100000000000000011;
constexpr qint64 kChemistryLab = 1100000000000000012;
constexpr qint64 kStaffRoom = 1100000000000000016; // private
constexpr qint64 kAcademyUser = 1200000000000000001;
constexpr int kPublicAcademies = 7; // the two joined and five discoverable

QCoro::Task<std::optional<QString>> academySocketToken()
{
    std::optional<QString> token = co_await StorageService::getAccessToken();
    co_return token;
}

WsEvent academyEvent(const QString &type, const QJsonObject &data)
{
    WsEvent e;
    e.t = type;
    e.d = data;
    return e;
}

class AcademyProviderTest : public CommunityBackend {
protected:
    void SetUp() override
    {
        CommunityBackend::SetUp();
        AcademyProvider::Dependencies deps;
        deps.timer = &timer;
        deps.currentUserId = [] { return kAcademyUser; };
        deps.sessionExpired = [this] { ++sessionsEnded; };
        provider = std::make_unique<AcademyProvider>(std::move(deps));
        tester = std::make_unique<QAbstractItemModelTester>(provider->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        tester.reset();
        provider.reset();
        CommunityBackend::TearDown();
    }

    QList<qint64> joinedIds() const
    {
        QList<qint64> ids;
        for (const Academy &a : provider->academies())
            ids.append(a.id);
        return ids;
    }
    qint64 selectedId() const { return provider->selectedAcademy() ? provider->selectedAcademy()->id : 0; }
    // The model's selected row, or -1.
    int selectedRow() const
    {
        for (int row = 0; row < provider->model()->rowCount(); ++row) {
            if (provider->model()->index(row).data(AcademyListModel::IsSelectedRole).toBool())
                return row;
        }
        return -1;
    }
    QList<qint64> idsOf(const QList<Academy> &list) const
    {
        QList<qint64> ids;
        for (const Academy &a : list)
            ids.append(a.id);
        return ids;
    }
    void event(const QString &type, const QJsonObject &data) { provider->onWsEvent(academyEvent(type, data)); }
    int discoverRequests() { return requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/academies/discover")); }
    int categoryRequests() { return requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/academies/categories")); }

    int sessionsEnded = 0;
    std::unique_ptr<AcademyProvider> provider;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(AcademyProviderTest, JoinedListLoadsSelectsAndOnlyTheLatestLoadWrites)
{
    QList<bool> loadingSeen;
    QObject::connect(provider.get(), &AcademyProvider::changed, [&] { loadingSeen.append(provider->isLoading()); });
    const auto first = run(provider->fetchAcademies());
    ASSERT_TRUE(first && first->isSuccess());
    EXPECT_EQ(joinedIds(), (QList<qint64>{kAcademyA, kAcademyB}));
    EXPECT_EQ(selectedId(), kAcademyA);
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_TRUE(provider->hasLoaded());
    EXPECT_TRUE(provider->loadedFromServer());
    EXPECT_EQ(loadingSeen, (QList<bool>{true, false}));
    EXPECT_EQ(provider->model()->index(1).data(AcademyListModel::AcademyIdRole).toString(), QString::number(kAcademyB));

    provider->selectAcademyById(QString::number(kAcademyB));
    EXPECT_EQ(selectedRow(), 1);
    // A silent load on a store that shows academies raises no loading state.
    loadingSeen.clear();
    run(provider->fetchAcademies({.silent = true}));
    EXPECT_EQ(loadingSeen, (QList<bool>{false}));

    // Two overlapping loads: the earlier answer (both academies) arrives last and changes nothing.
    fault(QStringLiteral("hold"), QStringLiteral("/api/v1/users/@me/academies"));
    auto stale = std::make_shared<std::optional<std::optional<ApiResponse>>>();
    startTask([](AcademyProvider *p, std::shared_ptr<std::optional<std::optional<ApiResponse>>> out) -> QCoro::Task<void> {
        *out = co_await p->fetchAcademies();
    }(provider.get(), stale));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/users/@me/academies")) == 3; }, kWaitMs));
    ASSERT_TRUE(run(ApiClient::del(QStringLiteral("/api/v1/academies/%1/members/@me").arg(kAcademyB))).isSuccess());
    run(provider->fetchAcademies());
    EXPECT_EQ(joinedIds(), (QList<qint64>{kAcademyA}));
    EXPECT_EQ(selectedId(), kAcademyA); // the selected academy left the list: the first
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stale->has_value(); }, kWaitMs));
    ASSERT_TRUE(stale->value());
    EXPECT_EQ(stale->value()->jsonList().size(), 2); // returned to its caller...
    EXPECT_EQ(joinedIds(), (QList<qint64>{kAcademyA})); // ...without effect
    EXPECT_FALSE(provider->isLoading());

    // A failed load keeps the list and the selection and reports the error; 401 ends the session.
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/users/@me/academies"), 401);
    run(provider->fetchAcademies());
    EXPECT_EQ(joinedIds(), (QList<qint64>{kAcademyA}));
    EXPECT_FALSE(provider->error().value_or(QString()).isEmpty());
    EXPECT_EQ(sessionsEnded, 1);
    EXPECT_FALSE(provider->getAcademyById(0));
    EXPECT_EQ(provider->getAcademyById(kAcademyA)->id, kAcademyA);
}

TEST_F(AcademyProviderTest, WritesAndLoadsThatFinishAfterClearChangeNothing)
{
    run(provider->fetchAcademies());
    fault(QStringLiteral("hold"), QStringLiteral("/api/v1/"), 503, 4);
    auto created = std::make_shared<std::optional<std::optional<Academy>>>();
    startTask([](AcademyProvider *p, auto out) -> QCoro::Task<void> {
        *out = co_await p->createAcademy({.name = QStringLiteral("Late academy"), .description = QString(), .category = QString(), .isPublic = false});
    }(provider.get(), created));
    auto left = std::make_shared<std::optional<bool>>();
    startTask([](AcademyProvider *p, auto out) -> QCoro::Task<void> { *out = co_await p->leaveAcademy(kAcademyB); }(provider.get(), left));
    const auto categories = startTask([](AcademyProvider *p) -> QCoro::Task<void> { co_await p->fetchCategories(); }(provider.get()));
    const auto load = startTask([](AcademyProvider *p) -> QCoro::Task<void> { co_await p->fetchAcademies(); }(provider.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/academies/categories")) == 1
                                          && requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/users/@me/academies")) == 2
                                          && requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/academies")) == 1
                                          && requestsTo(QStringLiteral("DELETE"), QStringLiteral("/api/v1/academies/%1/members/@me").arg(kAcademyB)) == 1; },
                                kWaitMs));
    provider->clear();
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return created->has_value() && left->has_value() && *categories && *load; }, kWaitMs));
    EXPECT_FALSE(created->value());
    EXPECT_FALSE(left->value());
    EXPECT_TRUE(provider->academies().isEmpty());
    EXPECT_EQ(provider->model()->rowCount(), 0);
    EXPECT_FALSE(provider->selectedAcademy());
    EXPECT_TRUE(provider->categories().isEmpty());
    EXPECT_FALSE(provider->categoriesLoaded());
    EXPECT_FALSE(provider->hasLoaded());
    EXPECT_EQ(provider->totalPublicAcademies(), 0);
}

TEST_F(AcademyProviderTest, CreateJoinLeaveAndTheMembershipLimit)
{
    run(provider->fetchAcademies());
    const std::optional<Academy> made =
        run(provider->createAcademy({.name = QStringLiteral("  Physics Lab  "), .description = QStringLiteral(" d "),
                                     .category = QStringLiteral(" technology "), .isPublic = true}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->category, QStringLiteral("technology"));
    EXPECT_EQ(joinedIds(), (QList<qint64>{kAcademyA, kAcademyB, made->id}));
    EXPECT_EQ(selectedId(), kAcademyA); // a new academy is not selected
    // A public academy refreshes the categories 500 ms later.
    timer.advance(499);
    EXPECT_EQ(categoryRequests(), 0);
    timer.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return provider->categoriesLoaded(); }, kWaitMs));
    EXPECT_EQ(provider->totalPublicAcademies(), kPublicAcademies + 1);

    // A refused creation reports the server's message.
    EXPECT_FALSE(run(provider->createAcademy({.name = QStringLiteral("x")})));
    EXPECT_FALSE(provider->error().value_or(QString()).isEmpty());

    EXPECT_TRUE(run(provider->joinAcademy(kCppCircle)));
    EXPECT_TRUE(provider->isMember(kCppCircle));
    EXPECT_EQ(selectedId(), kAcademyA);
    // Joining again: the server answers 409 "already a member", the refreshed list holds it.
    EXPECT_TRUE(run(provider->joinAcademy(kCppCircle)));
    EXPECT_EQ(joinedIds().count(kCppCircle), 1);
    // Any other refusal is false and leaves the error alone.
    const auto errorBefore = provider->error();
    EXPECT_FALSE(run(provider->joinAcademy(kStaffRoom)));
    EXPECT_EQ(provider->error(), errorBefore);

    provider->selectAcademyById(QString::number(kCppCircle));
    EXPECT_TRUE(run(provider->leaveAcademy(kCppCircle)));
    EXPECT_FALSE(provider->isMember(kCppCircle));
    EXPECT_EQ(selectedId(), kAcademyA);
    EXPECT_FALSE(run(provider->leaveAcademy(kCppCircle))); // no longer a member: 404

    // At 100 memberships nothing new is asked of the server.
    for (qsizetype n = provider->academies().size(); n < AcademyRules::kMaxMemberships; ++n)
        ASSERT_TRUE(run(provider->createAcademy({.name = QStringLiteral("Filler %1").arg(n), .isPublic = false})));
    const int posts = requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/academies"));
    EXPECT_FALSE(run(provider->createAcademy({.name = QStringLiteral("One too many")})));
    EXPECT_EQ(provider->error(), AppLocalizations::current().academyMembershipLimitReached());
    EXPECT_FALSE(run(provider->joinAcademy(kChemistryLab)));
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/academies")), posts);
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/academies/%1/members").arg(kChemistryLab)), 0);
    // An academy the user is already in skips the limit.
    EXPECT_TRUE(run(provider->joinAcademy(kAcademyA)));
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/academies/%1/members").arg(kAcademyA)), 1);
}

TEST_F(AcademyProviderTest, DiscoveryIsSharedInFlightCachedBoundedAndInvalidated)
{
    // Equal keys share one request; the query reaches the server with its "+" intact.
    const auto both = [](AcademyProvider *p, auto out) -> QCoro::Task<void> {
        auto a = p->discoverAcademies(std::nullopt, QStringLiteral(" C++ "), QString());
        auto b = p->discoverAcademies(QStringLiteral("ALL"), QStringLiteral("c++"), QStringLiteral(" "));
        out->first = co_await std::move(a);
        out->second = co_await std::move(b);
    };
    auto pair = std::make_shared<std::pair<AcademyDiscoverResult, AcademyDiscoverResult>>();
    runVoid(both(provider.get(), pair));
    EXPECT_EQ(discoverRequests(), 1);
    ASSERT_TRUE(pair->first.ok);
    EXPECT_EQ(idsOf(pair->first.academies), (QList<qint64>{kCppCircle}));
    EXPECT_EQ(idsOf(pair->second.academies), (QList<qint64>{kCppCircle}));
    EXPECT_EQ(idsOf(*provider->getCachedDiscover(std::nullopt, QString(), QStringLiteral("c++"))), (QList<qint64>{kCppCircle}));

    // Category and sort reach the server; private academies never show.
    const AcademyDiscoverResult tech = run(provider->discoverAcademies(QStringLiteral("technology"), std::nullopt, QStringLiteral("members")));
    EXPECT_EQ(idsOf(tech.academies), (QList<qint64>{kCppCircle, 1100000000000000015}));
    const AcademyDiscoverResult all = run(provider->discoverAcademies(std::nullopt, std::nullopt, QStringLiteral("newest")));
    EXPECT_EQ(all.academies.size(), kPublicAcademies);
    EXPECT_FALSE(idsOf(all.academies).contains(kStaffRoom));

    // 31 keys: the oldest key is gone, and reading a key does not make it newer.
    for (int i = 0; i < 28; ++i)
        run(provider->discoverAcademies(std::nullopt, QStringLiteral("q%1").arg(i), QString()));
    EXPECT_EQ(provider->discoverCacheSize(), AcademyRules::kDiscoverCacheSize);
    EXPECT_FALSE(provider->getCachedDiscover(std::nullopt, QString(), QStringLiteral("c++")));
    ASSERT_TRUE(provider->getCachedDiscover(QStringLiteral("technology"), QStringLiteral("members"), std::nullopt));
    run(provider->discoverAcademies(std::nullopt, QStringLiteral("one more"), QString()));
    EXPECT_FALSE(provider->getCachedDiscover(QStringLiteral("technology"), QStringLiteral("members"), std::nullopt));

    // An answer that arrives after an academy event is returned but not cached.
    QList<QString> published;
    QObject::connect(provider.get(), &AcademyProvider::discoverEvent, [&](const WsEvent &e) { published.append(e.t); });
    fault(QStringLiteral("hold"), QStringLiteral("/api/v1/academies/discover"));
    auto late = std::make_shared<std::optional<AcademyDiscoverResult>>();
    startTask([](AcademyProvider *p, auto out) -> QCoro::Task<void> {
        *out = co_await p->discoverAcademies(QStringLiteral("languages"), std::nullopt, QString());
    }(provider.get(), late));
    ASSERT_TRUE(QTest::qWaitFor([&] { return discoverRequests() == 33; }, kWaitMs));
    event(QStringLiteral("DISCOVER_UPDATE"), {{QStringLiteral("action"), QStringLiteral("academy_upsert")},
                                              {QStringLiteral("academy"), QJsonObject{{QStringLiteral("id"), kChemistryLab}}}});
    EXPECT_EQ(provider->discoverCacheSize(), 0);
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return late->has_value(); }, kWaitMs));
    EXPECT_EQ(late->value().academies.size(), 2);
    EXPECT_EQ(provider->discoverCacheSize(), 0);
    EXPECT_EQ(published, (QList<QString>{QStringLiteral("DISCOVER_UPDATE")}));
    EXPECT_EQ(joinedIds(), QList<qint64>()); // an academy the user has not joined is not merged

    // A failure reaches the caller with the message and leaves the cache alone.
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/academies/discover"), 500);
    const AcademyDiscoverResult failed = run(provider->discoverAcademies(std::nullopt, QStringLiteral("x"), QString()));
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_EQ(provider->discoverCacheSize(), 0);
}

TEST_F(AcademyProviderTest, CategoriesLoadInOneFlightInDisplayOrderAndRefreshOnceAfterABurst)
{
    const auto twice = [](AcademyProvider *p, auto out) -> QCoro::Task<void> {
        auto a = p->fetchCategories();
        auto b = p->fetchCategories();
        out->first = co_await std::move(a);
        out->second = co_await std::move(b);
    };
    auto lists = std::make_shared<std::pair<QList<AcademyCategory>, QList<AcademyCategory>>>();
    runVoid(twice(provider.get(), lists));
    EXPECT_EQ(categoryRequests(), 1);
    QStringList slugs;
    for (const AcademyCategory &c : lists->second)
        slugs.append(c.slug);
    // Education moves to directly after the communities category.
    EXPECT_EQ(slugs, (QStringList{QStringLiteral("technology"), QStringLiteral("study-groups"), QStringLiteral("education"),
                                  QStringLiteral("languages")}));
    EXPECT_TRUE(provider->categoriesLoaded());
    EXPECT_EQ(provider->totalPublicAcademies(), kPublicAcademies);

    // Bursts of directory events load once, 500 ms after the last.
    event(QStringLiteral("ACADEMY_DELETE"), {{QStringLiteral("academy_id"), kChemistryLab}});
    timer.advance(300);
    event(QStringLiteral("DISCOVER_UPDATE"), {{QStringLiteral("action"), QStringLiteral("categories_changed")}});
    timer.advance(300);
    event(QStringLiteral("DISCOVER_UPDATE"), {{QStringLiteral("action"), QStringLiteral("academy_remove")}});
    event(QStringLiteral("DISCOVER_UPDATE"), {{QStringLiteral("action"), QStringLiteral("other")}});
    timer.advance(499);
    EXPECT_EQ(categoryRequests(), 1);
    timer.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return categoryRequests() == 2; }, kWaitMs));
    // A failed load keeps what was there.
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/academies/categories"), 500);
    const QList<AcademyCategory> kept = run(provider->fetchCategories());
    EXPECT_EQ(kept.size(), 4);
    EXPECT_EQ(provider->totalPublicAcademies(), kPublicAcademies);
}

TEST_F(AcademyProviderTest, SocketEventsFollowTheUsersMembershipsAndAcademies)
{
    run(provider->fetchAcademies());
    const int loads = requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/users/@me/academies"));
    // Another user's leave, or one without an academy, changes nothing.
    event(QStringLiteral("MEMBER_LEAVE"), {{QStringLiteral("user_id"), kAcademyUser + 1}, {QStringLiteral("academy_id"), kAcademyB}});
    event(QStringLiteral("MEMBER_LEAVE"), {{QStringLiteral("user_id"), kAcademyUser}});
    EXPECT_EQ(joinedIds(), (QList<qint64>{kAcademyA, kAcademyB}));

    event(QStringLiteral("ACADEMY_UPDATE"), {{QStringLiteral("academy_id"), kAcademyA}, {QStringLiteral("name"), QStringLiteral("Renamed")}});
    EXPECT_EQ(provider->academies().first().name, QStringLiteral("Renamed"));
    EXPECT_EQ(provider->selectedAcademy()->name, QStringLiteral("Renamed"));
    EXPECT_EQ(provider->academies().first().memberCount, 9); // other fields stay
    EXPECT_EQ(provider->model()->index(0).data(AcademyListModel::NameRole).toString(), QStringLiteral("Renamed"));

    struct AcademyOnboardingCase {
        QJsonValue days;
        qint64 stored;
    };
    for (const AcademyOnboardingCase &c : {AcademyOnboardingCase{0, 1}, {45, 30}, {12, 12}, {QJsonValue(), 12}}) {
        QJsonObject data{{QStringLiteral("academy_id"), kAcademyA}, {QStringLiteral("enabled"), false}};
        if (!c.days.isUndefined() && !c.days.isNull())
            data.insert(QStringLiteral("new_member_days"), c.days);
        event(QStringLiteral("ACADEMY_ONBOARDING_UPDATE"), data);
        EXPECT_EQ(provider->academies().first().newMemberDays, c.stored);
        EXPECT_FALSE(provider->academies().first().onboardingEnabled);
    }
    event(QStringLiteral("ACADEMY_TEACHING_UPDATE"), {{QStringLiteral("academy_id"), kAcademyB},
                                                      {QStringLiteral("config"), QJsonObject{{QStringLiteral("gradebook_enabled"), true}}}});
    EXPECT_TRUE(provider->academies().last().gradebookEnabled);
    event(QStringLiteral("ACADEMY_FINANCE_UPDATE"), {{QStringLiteral("academy_id"), kAcademyA}, {QStringLiteral("balance"), 77}});
    EXPECT_EQ(provider->academies().first().emeralds, 77);
    EXPECT_EQ(provider->academies().first().pendingEmeralds, 120);

    // The user's own leave and an academy's deletion drop it; the selection moves on.
    provider->selectAcademyById(QString::number(kAcademyB));
    event(QStringLiteral("MEMBER_LEAVE"), {{QStringLiteral("user_id"), kAcademyUser}, {QStringLiteral("academy_id"), kAcademyB}});
    EXPECT_EQ(joinedIds(), (QList<qint64>{kAcademyA}));
    EXPECT_EQ(selectedId(), kAcademyA);
    event(QStringLiteral("ACADEMY_DELETE"), {{QStringLiteral("id"), kAcademyA}});
    EXPECT_TRUE(joinedIds().isEmpty());
    EXPECT_FALSE(provider->selectedAcademy());

    // A seamless READY with academies shown does nothing; a join or another READY reloads quietly.
    run(provider->fetchAcademies());
    const int before = requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/users/@me/academies"));
    EXPECT_EQ(before, loads + 1);
    event(QStringLiteral("READY"), {{QStringLiteral("was_seamless_handoff"), true}});
    event(QStringLiteral("MEMBER_JOIN"), {{QStringLiteral("user_id"), kAcademyUser}, {QStringLiteral("academy_id"), kAcademyA}});
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/users/@me/academies")), before);
    event(QStringLiteral("MEMBER_JOIN"), {{QStringLiteral("user_id"), kAcademyUser}, {QStringLiteral("academy_id"), kCppCircle}});
    event(QStringLiteral("READY"), {});
    provider->onResync(WsResync{});
    EXPECT_FALSE(provider->isLoading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/users/@me/academies")) == before + 3; }, kWaitMs));
}

TEST_F(AcademyProviderTest, MembershipsThatAreNotObjectsOrLackTheirAcademyAreSkipped)
{
    QHttpServer scripted;
    scripted.route(QStringLiteral("/api/v1/users/@me/academies"), [] {
        return QHttpServerResponse(QByteArrayLiteral("application/json"),
                                   QByteArrayLiteral(R"([1, {"academy_id": 5}, {"academy": {"id": 1100000000000000001, "name": "A"}},)"
                                                     R"( {"academy": 3}, "x"])"));
    });
    const quint16 port = scripted.listen(QHostAddress::LocalHost);
    ASSERT_NE(port, 0);
    AppSettings::setBackendUrl(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    run(provider->fetchAcademies());
    EXPECT_EQ(joinedIds(), (QList<qint64>{kAcademyA}));
    EXPECT_EQ(selectedId(), kAcademyA);
    EXPECT_FALSE(provider->isLoading());
    EXPECT_TRUE(provider->hasLoaded());
}

TEST_F(AcademyProviderTest, TheCurrentStoreIsTheLatestUntilItIsDisposed)
{
    EXPECT_EQ(AcademyProvider::current(), provider.get());
    {
        AcademyProvider other;
        EXPECT_EQ(AcademyProvider::current(), &other);
        provider->dispose(); // no longer named: the registration stays
        EXPECT_EQ(AcademyProvider::current(), &other);
    }
    EXPECT_EQ(AcademyProvider::current(), nullptr);
    // A disposed store sends nothing.
    EXPECT_FALSE(run(provider->fetchAcademies()).has_value());
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/users/@me/academies")), 0);
}

TEST_F(AcademyProviderTest, TheOwnersChangesAndDeletionArriveLiveOverTheSocket)
{
    WebSocketService::Dependencies deps;
    deps.credentials = std::make_shared<ApiRealtimeCredentials>(academySocketToken);
    deps.timer = &timer;
    deps.random = [](int) { return 0; };
    WebSocketService socket(std::move(deps));
    provider->init(&socket);
    socket.connect();
    // The READY greeting loads the joined list quietly.
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.isConnected() && provider->hasLoaded(); }, kWaitMs));
    const std::optional<Academy> made = run(provider->createAcademy({.name = QStringLiteral("Live Lab"), .isPublic = false}));
    ASSERT_TRUE(made);

    const QString path = QStringLiteral("/api/v1/academies/%1").arg(made->id);
    ASSERT_TRUE(run(ApiClient::patch(path, QJsonObject{{QStringLiteral("name"), QStringLiteral("Live Lab II")}})).isSuccess());
    ASSERT_TRUE(QTest::qWaitFor([&] { return provider->getAcademyById(made->id)->name == QStringLiteral("Live Lab II"); }, kWaitMs));
    ASSERT_TRUE(run(ApiClient::del(path)).isSuccess());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !provider->isMember(made->id); }, kWaitMs));
    EXPECT_EQ(joinedIds(), (QList<qint64>{kAcademyA, kAcademyB}));
    socket.disconnect();
}

} // namespace
