#include "screens/login_screen_controller.h"
#include "utils/app_back_handler.h"
#include "utils/desktop_window_helper.h"
#include "utils/manual_app_timer.h"
#include "utils/recording_desktop_kit.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

// The session store as the sign-in screen sees it: a state (1 = the browser part runs) and the
// cancel operation.
class BackRequestAuth final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int state MEMBER state NOTIFY changed)
public:
    int state = 0;
    int cancels = 0;
    Q_INVOKABLE void cancelLogin() { ++cancels; }
signals:
    void changed();
};

TEST(LoginScreenBack, CancelsAWaitingSignInElseASecondRequestWithinTwoSecondsLeaves)
{
    ManualAppTimer timer;
    RecordingDesktopKit kit;
    DesktopWindowHelper::reset();
    RecordingDesktopWindow *window = kit.addWindow();
    AppBackHandler::reset();
    BackRequestAuth auth;
    LoginScreenController controller;
    controller.setAuthProvider(&auth);

    auth.state = 1;
    controller.backRequested(nullptr);
    EXPECT_EQ(auth.cancels, 1);
    EXPECT_TRUE(window->commands.isEmpty());

    auth.state = 0;
    controller.backRequested(nullptr); // the hint
    timer.advance(2001);
    controller.backRequested(nullptr); // too late: the hint again
    EXPECT_TRUE(window->commands.isEmpty());
    timer.advance(2000);
    controller.backRequested(nullptr);
    // The offscreen platform has no tray: the window is minimised, never hidden for good.
    EXPECT_EQ(window->commands, QStringList{"minimize"});
    EXPECT_EQ(auth.cancels, 1);
    DesktopWindowHelper::reset();
    AppBackHandler::reset();
}

} // namespace

#include "login_screen_controller_test.moc"
