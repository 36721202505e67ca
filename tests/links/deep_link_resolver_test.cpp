#include "services/api_response.h"
#include "utils/manual_app_timer.h"
#include "views/links/deep_link_resolver.h"
#include "views/links/deep_link_resolver_cancel_token.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using Phase = DeepLinkResolverController::Phase;

// A loader whose attempts the test answers one by one.
struct ScriptedLoader {
    std::vector<Deferred<DeepLinkFetchResult>> attempts;
    DeepLinkResolverController::Loader loader()
    {
        return [this]() -> QCoro::Task<DeepLinkFetchResult> {
            Deferred<DeepLinkFetchResult> attempt;
            attempts.push_back(attempt);
            co_return co_await attempt;
        };
    }
    void answer(const DeepLinkFetchResult &result) { attempts.back().resolve(result); }
};

class DeepLinkResolving : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeepLinkResolver::Presentation presentation;
        presentation.showSheet = [this](QPointer<QObject>, DeepLinkResolverController *controller) -> QCoro::Task<void> {
            sheet = controller;
            ++sheetsShown;
            Deferred<bool> closed;
            QObject::connect(controller, &DeepLinkResolverController::finished, [closed] { closed.resolve(true); });
            co_await closed;
            sheet = nullptr;
        };
        presentation.showErrorToast = [this](QPointer<QObject>, QString message) { toasts.append(message); };
        presentation.controller.timer = &timer;
        presentation.controller.resetConnectionPool = [this] { ++poolResets; };
        presentation.controller.externalLinkWakeup = [this] { ++wakeups; };
        presentation.controller.checkReachability = [] {};
        presentation.controller.watchReconnection = false;
        DeepLinkResolver::setPresentationOverride(presentation);
    }
    void TearDown() override { DeepLinkResolver::setPresentationOverride(std::nullopt); }

    QCoro::Task<std::optional<QVariant>> resolve(std::shared_ptr<DeepLinkResolverCancelToken> token = nullptr)
    {
        DeepLinkResolver::Request request;
        request.cancelToken = token;
        request.isStillCurrent = [this] { return current; };
        request.loader = loader.loader();
        request.loadingTitle = QStringLiteral("Opening academy...");
        request.notFoundMessage = QStringLiteral("No such academy");
        return DeepLinkResolver::run(request);
    }

    // Runs the resolution to its end, collecting the result.
    struct Outcome {
        bool done = false;
        std::optional<QVariant> value;
    };
    std::shared_ptr<Outcome> start(std::shared_ptr<DeepLinkResolverCancelToken> token = nullptr)
    {
        auto outcome = std::make_shared<Outcome>();
        [](QCoro::Task<std::optional<QVariant>> task, std::shared_ptr<Outcome> out) -> QCoro::Task<void> {
            out->value = co_await std::move(task);
            out->done = true;
        }(resolve(token), outcome);
        return outcome;
    }

    ManualAppTimer timer;
    ScriptedLoader loader;
    DeepLinkResolverController *sheet = nullptr;
    int sheetsShown = 0;
    QStringList toasts;
    int poolResets = 0;
    int wakeups = 0;
    bool current = true;
};

TEST(DeepLinkFetchResults, ServerAnswersMapToTheirOutcomes)
{
    const auto parse = [](const ApiResponse &r) -> std::optional<QVariant> {
        const QJsonObject o = r.json();
        return o.contains(u"id") ? std::optional<QVariant>(o.value(u"id").toInteger()) : std::nullopt;
    };
    struct FetchCase {
        ApiResponse response;
        bool value, connectivity, serverDown, notFoundText;
    };
    const FetchCase cases[] = {
        {ApiResponse(200, QStringLiteral("{\"id\":5}")), true, false, false, false},
        {ApiResponse(200, QStringLiteral("not json")), false, false, false, true},
        {ApiResponse::failure(QStringLiteral("timed out")), false, true, false, false},
        {ApiResponse::offline(), false, true, false, false},
        {ApiResponse(503, QString()), false, true, true, false},
        {ApiResponse(408, QString()), false, true, false, false},
        {ApiResponse(404, QString()), false, false, false, true},
        {ApiResponse(401, QString()), false, false, false, true},
        {ApiResponse(500, QString()), false, false, false, true},
    };
    for (const FetchCase &c : cases) {
        SCOPED_TRACE(c.response.statusCode());
        const DeepLinkFetchResult r = DeepLinkFetchResult::fromApiResponse(c.response, parse, QStringLiteral("gone"));
        EXPECT_EQ(r.value.has_value(), c.value);
        EXPECT_EQ(r.isConnectivityError, c.connectivity);
        EXPECT_EQ(r.isServerUnavailable, c.serverDown);
        EXPECT_EQ(r.errorMessage == QStringLiteral("gone"), c.notFoundText);
    }
}

TEST_F(DeepLinkResolving, AQuickAnswerOpensWithoutSheetOrToast)
{
    auto outcome = start();
    timer.advance(100);
    loader.answer(DeepLinkFetchResult::success(42));
    ASSERT_TRUE(outcome->done);
    EXPECT_EQ(outcome->value, QVariant(42));
    EXPECT_EQ(sheetsShown, 0);
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_EQ(loader.attempts.size(), 1u);
}

TEST_F(DeepLinkResolving, AQuickNotFoundIsOnlyAToast)
{
    auto outcome = start();
    timer.advance(100);
    loader.answer(DeepLinkFetchResult::fromApiResponse(ApiResponse(404, QString()), {}, QStringLiteral("No such academy")));
    ASSERT_TRUE(outcome->done);
    EXPECT_FALSE(outcome->value);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("No such academy")});
    EXPECT_EQ(sheetsShown, 0);
}

TEST_F(DeepLinkResolving, ASlowAnswerShowsTheSheetOnTheSameRequest)
{
    auto outcome = start();
    timer.advance(DeepLinkResolver::sheetDelayMs - 1);
    EXPECT_EQ(sheetsShown, 0);
    timer.advance(1);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->phase(), Phase::Loading);
    EXPECT_TRUE(sheet->inFlight());
    loader.answer(DeepLinkFetchResult::success(QStringLiteral("academy")));
    ASSERT_TRUE(outcome->done);
    EXPECT_EQ(outcome->value, QVariant(QStringLiteral("academy")));
    EXPECT_EQ(loader.attempts.size(), 1u) << "the sheet joined the first attempt";
    timer.advance(60000);
    EXPECT_EQ(loader.attempts.size(), 1u);
}

TEST_F(DeepLinkResolving, OfflineItWaitsAndOpensWhenTheNetworkReturns)
{
    auto outcome = start();
    loader.answer(DeepLinkFetchResult::connectivity());
    ASSERT_NE(sheet, nullptr) << "a connectivity failure opens the sheet at once";
    EXPECT_EQ(sheet->phase(), Phase::WaitingForConnection);
    EXPECT_FALSE(sheet->serverUnavailable());
    sheet->onNetworkReconnected();
    EXPECT_EQ(loader.attempts.size(), 2u);
    EXPECT_EQ(poolResets, 1);
    EXPECT_EQ(sheet->phase(), Phase::WaitingForConnection) << "the waiting phase stays while retrying";
    EXPECT_TRUE(sheet->inFlight());
    loader.answer(DeepLinkFetchResult::success(7));
    ASSERT_TRUE(outcome->done);
    EXPECT_EQ(outcome->value, QVariant(7));
}

TEST_F(DeepLinkResolving, AnUnavailableServerIsRetriedFifteenTimesThenWaitsForTheUser)
{
    auto outcome = start();
    loader.answer(DeepLinkFetchResult::connectivity(std::nullopt, true));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->serverUnavailable());
    for (int i = 0; i < DeepLinkResolverController::maxAutoAttempts; ++i) {
        timer.advance(DeepLinkResolverController::autoRetryIntervalMs);
        ASSERT_EQ(loader.attempts.size(), size_t(i + 2));
        EXPECT_TRUE(sheet->inFlight());
        sheet->tryAgain(); // disabled while an attempt runs
        EXPECT_EQ(loader.attempts.size(), size_t(i + 2));
        loader.answer(DeepLinkFetchResult::connectivity(std::nullopt, true));
    }
    timer.advance(10 * DeepLinkResolverController::autoRetryIntervalMs);
    EXPECT_EQ(loader.attempts.size(), 16u) << "no timer after fifteen automatic attempts";
    EXPECT_EQ(wakeups, 0);

    sheet->tryAgain();
    EXPECT_EQ(wakeups, 1);
    EXPECT_EQ(sheet->autoAttempts(), 0);
    loader.answer(DeepLinkFetchResult::connectivity(std::nullopt, true));
    timer.advance(DeepLinkResolverController::autoRetryIntervalMs);
    EXPECT_EQ(loader.attempts.size(), 18u) << "a fresh series after the user's retry";
    loader.answer(DeepLinkFetchResult::notFound());
    EXPECT_EQ(sheet->phase(), Phase::NotFound);
    EXPECT_EQ(sheet->notFoundText(), QStringLiteral("No such academy"));
    timer.advance(60000);
    EXPECT_EQ(loader.attempts.size(), 18u) << "not found is final";
    sheet->dismiss();
    ASSERT_TRUE(outcome->done);
    EXPECT_FALSE(outcome->value);
}

TEST_F(DeepLinkResolving, ACancelledTokenClosesTheSheetAndDropsLateResults)
{
    auto token = std::make_shared<DeepLinkResolverCancelToken>();
    auto outcome = start(token);
    timer.advance(DeepLinkResolver::sheetDelayMs);
    ASSERT_NE(sheet, nullptr);
    token->cancel();
    ASSERT_TRUE(outcome->done);
    EXPECT_FALSE(outcome->value);
    loader.answer(DeepLinkFetchResult::success(1));
    EXPECT_FALSE(outcome->value) << "a late answer is ignored";

    // A token cancelled before the sheet starts closes it as it opens.
    auto early = std::make_shared<DeepLinkResolverCancelToken>();
    early->cancel();
    int handled = 0;
    early->attach(this, [&] { ++handled; });
    EXPECT_EQ(handled, 1);
}

TEST_F(DeepLinkResolving, NothingShowsForALinkNoLongerWantedOrALoaderThatThrows)
{
    auto outcome = start();
    current = false;
    timer.advance(DeepLinkResolver::sheetDelayMs);
    ASSERT_TRUE(outcome->done);
    EXPECT_FALSE(outcome->value);
    EXPECT_EQ(sheetsShown, 0);

    current = true;
    DeepLinkResolver::Request request;
    request.loader = []() -> QCoro::Task<DeepLinkFetchResult> {
        throw std::runtime_error("socket gone");
        co_return DeepLinkFetchResult{};
    };
    request.notFoundMessage = QStringLiteral("No such academy");
    auto thrown = std::make_shared<Outcome>();
    [](QCoro::Task<std::optional<QVariant>> task, std::shared_ptr<Outcome> out) -> QCoro::Task<void> {
        out->value = co_await std::move(task);
        out->done = true;
    }(DeepLinkResolver::run(request), thrown);
    ASSERT_NE(sheet, nullptr) << "a throwing loader counts as a lost connection";
    EXPECT_EQ(sheet->phase(), Phase::WaitingForConnection);
    EXPECT_TRUE(toasts.isEmpty());
    sheet->dismiss();
    EXPECT_TRUE(thrown->done);
}

} // namespace
