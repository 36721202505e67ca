#include "utils/deferred.h"
#include "views/chat/event_link_loader.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A loader whose fetch the test answers, and a presentation that records what showed.
struct EventLoaderRig {
    QStringList shown;
    std::function<void()> userDismiss;
    Deferred<QVariantMap> answer;
    std::unique_ptr<QObject> context = std::make_unique<QObject>();

    EventLinkLoader::Presentation presentation()
    {
        EventLinkLoader::Presentation p;
        p.showLoader = [this](QPointer<QObject>, std::function<void()> dismissed) -> std::function<void()> {
            shown << QStringLiteral("loader");
            userDismiss = dismissed;
            return [this, dismissed] {
                shown << QStringLiteral("closed");
                dismissed(); // the overlay reports every close
            };
        };
        p.notFound = [this](QPointer<QObject>) { shown << QStringLiteral("notFound"); };
        return p;
    }

    EventLinkLoader::Request request(bool store = true, QList<QJsonObject> known = {})
    {
        EventLinkLoader::Request r;
        r.context = context.get();
        r.eventId = 7;
        r.hasEventStore = store;
        r.knownEvents = std::move(known);
        r.fetch = [this](qint64 id) -> QCoro::Task<QVariantMap> {
            shown << QStringLiteral("fetch %1").arg(id);
            const QVariantMap value = co_await answer;
            co_return value;
        };
        r.openDetails = [this](const QJsonObject &event) { shown << QStringLiteral("details %1").arg(event.value(QStringLiteral("id")).toInteger()); };
        return r;
    }

    void run(EventLinkLoader::Request r)
    {
        QCoro::Task<void> task = EventLinkLoader::run(std::move(r), presentation());
        tasks.push_back(std::move(task));
    }
    std::vector<QCoro::Task<void>> tasks;
};

const QVariantMap eventSevenAnswer{{QStringLiteral("event"), QJsonObject{{QStringLiteral("id"), 7}}}};

TEST(EventLinkLoader, FetchedEventClosesTheLoaderAndOpensDetails)
{
    EventLoaderRig rig;
    rig.run(rig.request());
    rig.answer.resolve(eventSevenAnswer);
    EXPECT_EQ(rig.shown, (QStringList{"loader", "fetch 7", "closed", "details 7"}));
}

TEST(EventLinkLoader, AnAnswerWithoutEventShowsNotFound)
{
    EventLoaderRig rig;
    rig.run(rig.request());
    rig.answer.resolve({});
    EXPECT_EQ(rig.shown, (QStringList{"loader", "fetch 7", "closed", "notFound"}));
}

TEST(EventLinkLoader, ADismissedLoaderSuppressesDetailsAndError)
{
    for (const QVariantMap &answer : {eventSevenAnswer, QVariantMap()}) {
        EventLoaderRig rig;
        rig.run(rig.request());
        rig.userDismiss();
        rig.answer.resolve(answer);
        EXPECT_EQ(rig.shown, (QStringList{"loader", "fetch 7"}));
    }
}

TEST(EventLinkLoader, AViewGoneMeanwhileShowsNothing)
{
    EventLoaderRig rig;
    rig.run(rig.request());
    rig.context.reset();
    rig.answer.resolve(eventSevenAnswer);
    EXPECT_EQ(rig.shown, (QStringList{"loader", "fetch 7", "closed"}));
}

TEST(EventLinkLoader, KnownEventsAndAMissingStoreNeedNoFetch)
{
    EventLoaderRig known;
    known.run(known.request(true, {QJsonObject{{QStringLiteral("id"), 3}}, QJsonObject{{QStringLiteral("id"), 7}}}));
    EXPECT_EQ(known.shown, QStringList{"details 7"});

    EventLoaderRig noStore;
    noStore.run(noStore.request(false));
    EXPECT_EQ(noStore.shown, QStringList{"notFound"});
}

} // namespace
