#include "utils/manual_app_timer.h"
#include "views/common/toast_host.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {
ToastHost::Toast toast(const QString &message, int durationMs = ToastHost::kDefaultDurationMs)
{
    ToastHost::Toast t;
    t.message = message;
    t.durationMs = durationMs;
    return t;
}
} // namespace

TEST(ToastHost, HidesItselfAfterItsDuration)
{
    for (int duration : {3000, 4000, 1500}) {
        ManualAppTimer timer;
        ToastHost host;
        host.show(toast(QStringLiteral("Saved"), duration));
        ASSERT_TRUE(host.isShown());
        timer.advance(duration - 1);
        EXPECT_TRUE(host.isShown()) << duration;
        timer.advance(1);
        EXPECT_FALSE(host.isShown()) << duration;
        EXPECT_EQ(host.message(), QStringLiteral("Saved")) << "the text stays for the exit animation";
        EXPECT_EQ(timer.pendingCount(), 0);
    }
}

TEST(ToastHost, NewToastReplacesTheShownOneAtOnceAndKeepsItsFullDuration)
{
    ManualAppTimer timer;
    ToastHost host;
    QSignalSpy replaced(&host, &ToastHost::replaced);
    host.show(toast(QStringLiteral("first")));
    EXPECT_EQ(replaced.count(), 0);
    const int firstSerial = host.serial();

    timer.advance(100);
    ToastHost::Toast second = toast(QStringLiteral("second"), ToastHost::kErrorDurationMs);
    second.type = ToastType::error;
    host.show(second);
    EXPECT_EQ(replaced.count(), 1) << "the first leaves without its exit animation";
    EXPECT_NE(host.serial(), firstSerial);
    EXPECT_EQ(host.message(), QStringLiteral("second"));
    EXPECT_EQ(host.type(), ToastType::error);
    EXPECT_EQ(timer.pendingCount(), 1) << "toasts never queue";

    timer.advance(2900); // the first one's 3 s are over
    EXPECT_TRUE(host.isShown());
    timer.advance(1099);
    EXPECT_TRUE(host.isShown());
    timer.advance(1);
    EXPECT_FALSE(host.isShown());

    host.show(toast(QStringLiteral("third")));
    EXPECT_EQ(replaced.count(), 1) << "nothing was on screen to replace";
}

TEST(ToastHost, ActionButtonNeedsBothLabelAndAction)
{
    ManualAppTimer timer;
    struct Case {
        QString label;
        bool withAction;
        bool expected;
    };
    const Case cases[] = {
        {QStringLiteral("Undo"), true, true},
        {QStringLiteral("Undo"), false, false},
        {QString(), true, false},
        {QString(), false, false},
    };
    for (const Case &c : cases) {
        ToastHost host;
        ToastHost::Toast t = toast(QStringLiteral("Deleted"));
        t.actionLabel = c.label;
        if (c.withAction)
            t.onAction = [] {};
        host.show(t);
        EXPECT_EQ(host.hasAction(), c.expected) << c.label.toStdString() << " " << c.withAction;
        EXPECT_EQ(host.actionLabel(), c.expected ? c.label : QString());
    }
}

TEST(ToastHost, ActionHidesTheToastThenRuns)
{
    ManualAppTimer timer;
    ToastHost host;
    std::optional<bool> shownWhenRun;
    ToastHost::Toast t = toast(QStringLiteral("Message deleted"));
    t.actionLabel = QStringLiteral("Undo");
    t.onAction = [&] {
        shownWhenRun = host.isShown();
        // An action commonly confirms itself with another toast.
        host.show(toast(QStringLiteral("Restored")));
    };
    host.show(t);
    host.activateAction();
    ASSERT_TRUE(shownWhenRun.has_value());
    EXPECT_FALSE(*shownWhenRun);
    EXPECT_TRUE(host.isShown());
    EXPECT_EQ(host.message(), QStringLiteral("Restored"));
    EXPECT_EQ(timer.pendingCount(), 1);

    host.close();
    host.activateAction();
    EXPECT_FALSE(host.isShown()) << "a hidden toast's action does not run";
    EXPECT_EQ(timer.pendingCount(), 0) << "closing stops the timer";
}

TEST(ToastHost, TimerEndsWithTheHost)
{
    ManualAppTimer timer;
    auto host = std::make_unique<ToastHost>();
    host->show(toast(QStringLiteral("x")));
    EXPECT_EQ(timer.pendingCount(), 1);
    host.reset();
    EXPECT_EQ(timer.pendingCount(), 0);
    timer.advance(5000);
}
