#include "input_test_support.h"
#include "services/keyboard_height_service.h"
#include "services/screen_keep_alive_service.h"
#include "utils/preference_store.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(ScreenKeepAliveTest, CountedRequestsSendOnlyChangesAndResetAlwaysSendsOff)
{
    ManualAppTimer timer;
    ScriptedHostChannel host{ScriptedHostChannel::Which::native, [](const QString &, const QVariant &) {
                                 return MethodResult::success();
                             }};
    QStringList sent;
    host.script = [&](const QString &method, const QVariant &arguments) {
        sent.append(method + " " + (arguments.toMap().value("enable").toBool() ? "on" : "off"));
        return MethodResult::success();
    };
    ScreenKeepAliveService &service = ScreenKeepAliveService::instance();
    service.reset();
    sent.clear();

    service.enable();
    service.enable();
    service.disable();
    EXPECT_EQ(sent, QStringList{"setKeepScreenOn on"});
    service.disable();
    service.disable(); // below zero: no change, nothing sent
    EXPECT_EQ(sent, (QStringList{"setKeepScreenOn on", "setKeepScreenOn off"}));
    EXPECT_EQ(service.requestCount(), 0);
    service.reset();
    EXPECT_EQ(sent.last(), "setKeepScreenOn off");
    EXPECT_EQ(sent.size(), 3);

    // A failing host call is not retried until the wanted state changes again.
    host.script = [&](const QString &method, const QVariant &) {
        sent.append(method + " failed");
        return MethodResult::error("busy");
    };
    service.enable();
    service.disable();
    service.disable();
    EXPECT_EQ(sent.mid(3), (QStringList{"setKeepScreenOn failed", "setKeepScreenOn failed"}));
}

class KeyboardHeightTest : public ::testing::Test {
protected:
    ManualAppTimer timer;
    std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
    void SetUp() override { PreferenceStore::setShared(prefs); }
    void TearDown() override { PreferenceStore::setShared(nullptr); }
};

TEST_F(KeyboardHeightTest, AnOpeningKeyboardPublishesEachStepAndPersistsWhenQuiet)
{
    KeyboardHeightService service(&timer);
    QList<double> published;
    QObject::connect(&service, &KeyboardHeightService::heightChanged, [&] { published.append(service.height()); });
    for (double inset : {200.0, 250.0, 300.0})
        service.handleObservedInset(false, inset, 900);
    EXPECT_EQ(published, (QList<double>{200, 250, 300}));
    EXPECT_TRUE(prefs->writes.isEmpty());
    timer.advance(140);
    EXPECT_EQ(prefs->values.value(KeyboardHeightService::portraitKey).toDouble(), 300);

    published.clear();
    service.handleObservedInset(false, 250, 900);
    service.handleObservedInset(false, 200, 900);
    EXPECT_TRUE(published.isEmpty());
    service.handleObservedInset(false, 0, 900); // closed: out of range, the settle is cancelled
    timer.advance(1000);
    EXPECT_TRUE(published.isEmpty());
    EXPECT_EQ(service.portraitHeight(), 300);
    EXPECT_EQ(prefs->values.value(KeyboardHeightService::portraitKey).toDouble(), 300);

    // Landscape accepts lower heights, within 0.72 of the view's height.
    service.handleObservedInset(true, 110, 400);
    service.handleObservedInset(true, 130, 400);
    timer.advance(140);
    EXPECT_EQ(service.landscapeHeight(), 130);
}

TEST_F(KeyboardHeightTest, EffectiveHeightAndStoredBounds)
{
    {
        KeyboardHeightService fresh(&timer);
        EXPECT_DOUBLE_EQ(fresh.getEffectiveHeight(QSizeF(500, 900)), 342);
        EXPECT_DOUBLE_EQ(fresh.getEffectiveHeight(QSizeF(1000, 600)), 230);
    }
    prefs->values = {{KeyboardHeightService::portraitKey, 700.0}, {KeyboardHeightService::landscapeKey, 200.0}};
    KeyboardHeightService tooTall(&timer);
    runInputVoid(tooTall.init(), timer);
    EXPECT_EQ(tooTall.portraitHeight(), 0);
    EXPECT_EQ(tooTall.landscapeHeight(), 200);

    prefs->values = {{KeyboardHeightService::portraitKey, 300.0}};
    KeyboardHeightService stored(&timer);
    runInputVoid(stored.init(), timer);
    EXPECT_DOUBLE_EQ(stored.getEffectiveHeight(QSizeF(500, 900)), 300);
    EXPECT_DOUBLE_EQ(stored.getEffectiveHeight(QSizeF(400, 500)), 240); // capped by a short view

    QSignalSpy dismissals(&stored, &KeyboardHeightService::emojiBoardDismissalsChanged);
    stored.dismissEmojiBoard();
    EXPECT_EQ(stored.emojiBoardDismissals(), 1);
    EXPECT_EQ(dismissals.count(), 1);
}

} // namespace
