#include "config/app_fonts.h"
#include "config/motion_policy.h"
#include "views/common/app_bottom_sheet.h"
#include "views/common/app_dialog.h"
#include "views/common/file_security_warning_dialog.h"
#include "views/common/file_upload_progress_dialog.h"
#include "views/common/overlay_host.h"
#include "views/common/upload_progress_holder.h"
#include "views/common/upload_progress_modal.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// A window with the Korvel module where the file modals open for real.
class FileModalsTest : public testing::Test {
protected:
    void SetUp() override
    {
        MotionPolicy::setOverride(true);
        AppFonts::registerStartupFonts();
        engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../qml"));
        window = std::make_unique<QQuickWindow>();
        window->resize(1280, 800);
        window->show();
        // Key presses reach the modals only in the active window.
        window->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        host = OverlayHost::install(window.get(), &engine);
        QObject::connect(host, &OverlayHost::overlayOpened, host, [this](quint64 id, QObject *) { lastOpened = id; });
    }
    void TearDown() override { MotionPolicy::setOverride(std::nullopt); }

    QObject *openedRoute()
    {
        QObject *route = host->object(lastOpened);
        if (route)
            QTest::qWaitFor([route] { return route->property("opened").toBool(); }, 2000);
        return route;
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    OverlayHost *host = nullptr;
    OverlayHost::Id lastOpened = 0;
};

// The view's own properties, inside the sheet route or the dialog card's layout.
QVariantMap fileModalView(const QUrl &route, const QVariantMap &properties)
{
    const QVariantMap content = properties.value("contentProperties").toMap();
    return route == AppBottomSheet::sheetRouteUrl() ? content : content.value("contentProperties").toMap();
}
} // namespace

TEST(FileModalRoutes, SheetOnPhonesElseACardThatOnlyTheQuestionLetsYouDismiss)
{
    struct Case {
        double w, h;
        bool sheet;
    };
    for (const Case c : {Case{390, 844, true}, Case{600, 500, false}, Case{1280, 800, false}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        UploadProgressHolder holder;
        const auto [upload, up] = FileUploadProgressDialog::route(&holder, "a.pdf", 10, c.w, c.h);
        const auto [question, q] = FileSecurityWarningDialog::route("setup.exe", c.w, c.h);
        EXPECT_EQ(upload, c.sheet ? AppBottomSheet::sheetRouteUrl() : AppDialog::dialogRouteUrl());
        EXPECT_EQ(question, upload);
        EXPECT_EQ(fileModalView(upload, up).value("isBottomSheet").toBool(), c.sheet);
        EXPECT_EQ(fileModalView(question, q).value("isBottomSheet").toBool(), c.sheet);
        EXPECT_EQ(fileModalView(upload, up).value("progress").value<QObject *>(), &holder);
        EXPECT_EQ(fileModalView(question, q).value("fileName").toString(), "setup.exe");
        // The upload modal never closes on the user's gestures; the question does.
        EXPECT_FALSE(up.value("barrierDismissible").toBool());
        EXPECT_TRUE(q.value("barrierDismissible").toBool());
        if (c.sheet) {
            EXPECT_FALSE(up.value("enableDrag").toBool());
            EXPECT_TRUE(q.value("enableDrag").toBool());
        } else {
            EXPECT_DOUBLE_EQ(up.value("contentProperties").toMap().value("maxWidth").toDouble(), 420);
            EXPECT_DOUBLE_EQ(q.value("contentProperties").toMap().value("maxWidth").toDouble(), 440);
        }
    }
}

TEST_F(FileModalsTest, UploadModalAsksToCancelOnEscapeAndClosesOnlyWithTheService)
{
    UploadProgressHolder holder;
    int cancels = 0;
    QPointer<QQuickItem> dialogContext;
    QCoro::Task<> shown = FileUploadProgressDialog::show(
        window->contentItem(), QStringLiteral("notes.pdf"), 2048, [&cancels] { ++cancels; },
        [&dialogContext](QQuickItem *view) { dialogContext = view; }, &holder);
    ASSERT_TRUE(openedRoute());
    ASSERT_TRUE(dialogContext) << "the service gets the modal's context";
    EXPECT_EQ(holder.fileName(), QStringLiteral("notes.pdf"));

    ASSERT_TRUE(QTest::qWaitFor([this] { return window->activeFocusItem() != nullptr; }, 2000));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 2) << "each press asks once";
    EXPECT_EQ(host->openCount(), 1) << "and the modal stays";

    holder.close();
    QCoro::waitFor(std::move(shown));
    EXPECT_EQ(host->openCount(), 0);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 2) << "a closed modal's cancel is disconnected";
}

TEST_F(FileModalsTest, UploadFinishedBeforeTheModalWasBuiltStillClosesIt)
{
    UploadProgressHolder holder;
    holder.close();
    QCoro::Task<> shown = FileUploadProgressDialog::show(window->contentItem(), QStringLiteral("a.png"), 1, {}, {}, &holder);
    QCoro::waitFor(std::move(shown));
    EXPECT_EQ(host->openCount(), 0);
}

// The presenter uploads call opens the modal over the active window, shows what it is given,
// and a second upload replaces the first one's modal rather than stacking on it.
TEST_F(FileModalsTest, UploadPresenterOpensOneModalPerUploadOverTheActiveWindow)
{
    ASSERT_EQ(UploadProgressModal::activeWindow(), window.get());
    UploadProgressPresenter &presenter = UploadProgressPresenter::current();
    int cancels = 0;
    presenter.show(QStringLiteral("first.pdf"), 10, [&cancels] { ++cancels; });
    QObject *first = openedRoute();
    ASSERT_TRUE(first);
    UploadProgressState state;
    state.sentBytes = 5;
    state.totalBytes = 10;
    presenter.publish(state);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->activeFocusItem() != nullptr; }, 2000));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);

    presenter.show(QStringLiteral("second.pdf"), 20, {});
    ASSERT_TRUE(QTest::qWaitFor([this, first] { return host->openCount() == 1 && host->object(lastOpened) != first; }, 2000));
    presenter.close();
    EXPECT_TRUE(QTest::qWaitFor([this] { return host->openCount() == 0; }, 2000));
}

TEST_F(FileModalsTest, SecurityQuestionAnswersTrueFalseOrNothing)
{
    QCoro::Task<std::optional<bool>> open = FileSecurityWarningDialog::show(window->contentItem(), "setup.EXE");
    QObject *route = openedRoute();
    ASSERT_TRUE(route);
    QObject *content = route->findChild<QObject *>("securityWarningContent");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->property("extension").toString(), QStringLiteral("exe"));
    QMetaObject::invokeMethod(content, "answered", Q_ARG(bool, true));
    EXPECT_EQ(QCoro::waitFor(std::move(open)), std::optional<bool>(true));

    QCoro::Task<std::optional<bool>> escaped = FileSecurityWarningDialog::show(window->contentItem(), "run.sh");
    ASSERT_TRUE(openedRoute());
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->activeFocusItem() != nullptr; }, 2000));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(QCoro::waitFor(std::move(escaped)), std::optional<bool>(false));

    QCoro::Task<std::optional<bool>> dismissed = FileSecurityWarningDialog::show(window->contentItem(), "run.sh");
    ASSERT_TRUE(openedRoute());
    host->dismissAll();
    EXPECT_EQ(QCoro::waitFor(std::move(dismissed)), std::nullopt);
}
