#include "services/local_notification_service.h"
#include "utils/manual_app_timer.h"
#include "views/notifications/in_app_notification_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(InAppNotificationColumn, StandsAtTheTopRightOrSpansANarrowWindow)
{
    struct ColumnCase {
        qreal width;
        QRectF expected;
    };
    for (const ColumnCase &c : {ColumnCase{1280, QRectF(876, 16, 380, 0)}, ColumnCase{650, QRectF(246, 16, 380, 0)},
                                ColumnCase{649, QRectF(12, 8, 625, 0)}, ColumnCase{390, QRectF(12, 8, 366, 0)}})
        EXPECT_EQ(InAppNotificationColumn::geometry(c.width), c.expected) << c.width;
}

TEST(InAppNotificationModel, SurvivingCardsKeepTheirRows)
{
    ManualAppTimer timer;
    LocalNotificationService::Dependencies deps;
    deps.settings = [] { return NotificationSettings{}; };
    deps.playMessagePop = [] {};
    deps.timer = &timer;
    LocalNotificationService service(deps);
    InAppNotificationModel model(&service);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    int taps = 0;
    for (const char *id : {"a", "b", "c"}) {
        InAppToastRequest request;
        request.id = QString::fromLatin1(id);
        request.title = request.id;
        request.playSound = false;
        request.onTap = [&taps] { ++taps; };
        service.showInAppToast(request);
    }
    const QString serialOfB = model.data(model.index(1), InAppNotificationModel::SerialRole).toString();
    service.dismissToast(QStringLiteral("c"));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(model.data(model.index(0), InAppNotificationModel::SerialRole).toString(), serialOfB);

    // A replaced card is a new row at the top; the old one is gone.
    InAppToastRequest again;
    again.id = QStringLiteral("a");
    again.title = QStringLiteral("a2");
    again.playSound = false;
    service.showInAppToast(again);
    EXPECT_EQ(model.data(model.index(0), InAppNotificationModel::TitleRole).toString(), QStringLiteral("a2"));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(reset.size(), 0);

    EXPECT_TRUE(model.activate(serialOfB));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(model.activate(model.data(model.index(0), InAppNotificationModel::SerialRole).toString()));
}

} // namespace
