#include "config/app_icon_data.h"
#include "views/common/app_bottom_sheet.h"
#include "views/common/app_dialog.h"
#include "views/common/modal_route.h"
#include "views/common/overlay_host.h"

#include "config/app_fonts.h"
#include "config/motion_policy.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
QQuickItem *findNamed(QObject *root, const QString &name)
{
    return root ? root->findChild<QQuickItem *>(name) : nullptr;
}

// A window with the Korvel module, where dialogs open for real.
class AppDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        MotionPolicy::setOverride(true);
        AppFonts::registerStartupFonts();
        engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../qml"));
        window = std::make_unique<QQuickWindow>();
        window->resize(1280, 800);
        window->show();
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
} // namespace

TEST(AppDialogRoutes, ConfirmChoosesSheetOrDialogByWindow)
{
    ConfirmRequest request{QStringLiteral("Leave?"), QStringLiteral("Sure"), QStringLiteral("Leave")};
    struct Case {
        double w, h;
        bool sheet;
    };
    for (const Case c : {Case{600, 800, true}, Case{390, 844, true}, Case{600, 500, false}, Case{900, 440, false},
                         Case{1280, 800, false}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const auto [url, properties] = AppDialog::confirmRoute(request, c.w, c.h);
        EXPECT_EQ(url, c.sheet ? AppBottomSheet::sheetRouteUrl() : AppDialog::dialogRouteUrl());
        const QVariantMap content = c.sheet ? properties.value("contentProperties").toMap()
                                            : properties.value("contentProperties").toMap().value("contentProperties").toMap();
        EXPECT_EQ(content.value("isSheet").toBool(), c.sheet);
        EXPECT_EQ(content.value("title").toString(), "Leave?");
        EXPECT_FALSE(content.contains("cancelLabel"));
        EXPECT_FALSE(content.contains("icon"));
    }
}

TEST(AppDialogRoutes, CustomDialogCarriesItsLimitsToTheCardLayout)
{
    CustomDialogOptions options;
    options.maxWidth = 360;
    options.maxHeight = 500;
    options.anchorAlignment = Qt::AlignTop | Qt::AlignRight;
    options.barrierDismissible = false;
    const QVariantMap route = AppDialog::customRouteProperties(QVariant(QUrl("qrc:/x.qml")), {{"a", 1}}, options);
    EXPECT_EQ(route.value("contentUrl").toUrl(), AppDialog::customLayoutUrl());
    EXPECT_FALSE(route.value("barrierDismissible").toBool());
    const QVariantMap layout = route.value("contentProperties").toMap();
    EXPECT_EQ(layout.value("contentUrl").toUrl(), QUrl("qrc:/x.qml"));
    EXPECT_EQ(layout.value("contentProperties").toMap().value("a").toInt(), 1);
    EXPECT_DOUBLE_EQ(layout.value("maxWidth").toDouble(), 360);
    EXPECT_DOUBLE_EQ(layout.value("maxHeight").toDouble(), 500);
    EXPECT_EQ(layout.value("cardOrigin").toInt(), int(QQuickItem::TopRight));
    EXPECT_FALSE(layout.contains("backgroundColor"));
}

TEST(AppDialogRoutes, AlignmentGivesTheScaleOrigin)
{
    EXPECT_EQ(ModalRoute::transformOriginFor(Qt::AlignCenter), QQuickItem::Center);
    EXPECT_EQ(ModalRoute::transformOriginFor(0), QQuickItem::Center);
    EXPECT_EQ(ModalRoute::transformOriginFor(Qt::AlignTop | Qt::AlignLeft), QQuickItem::TopLeft);
    EXPECT_EQ(ModalRoute::transformOriginFor(Qt::AlignBottom | Qt::AlignRight), QQuickItem::BottomRight);
    EXPECT_EQ(ModalRoute::transformOriginFor(Qt::AlignTop | Qt::AlignHCenter), QQuickItem::Top);
    EXPECT_EQ(ModalRoute::transformOriginFor(Qt::AlignRight), QQuickItem::Right);
}

TEST(AppDialogRoutes, SheetDragClosesPastHalfOrOnAFling)
{
    struct Case {
        double offset, height, velocity;
        bool closes;
    };
    for (const Case c : {Case{0, 300, 0, false}, Case{150, 300, 0, false}, Case{151, 300, 0, true},
                         Case{10, 300, 700, false}, Case{10, 300, 701, true}, Case{0, 0, 0, false},
                         Case{5, 0, 0, true}, Case{200, 300, -900, true}}) {
        SCOPED_TRACE(testing::Message() << c.offset << "/" << c.height << " at " << c.velocity);
        EXPECT_EQ(ModalRoute::dragDismisses(c.offset, c.height, c.velocity), c.closes);
    }
}

TEST_F(AppDialogTest, ConfirmFromCodeResolvesTrueFalseOrNothing)
{
    ConfirmRequest request{QStringLiteral("Delete?"), QStringLiteral("Gone for good."), QStringLiteral("Delete")};
    request.isDestructive = true;
    request.icon = AppIconData::fromCodePoint(0xE4A6);

    QCoro::Task<std::optional<bool>> yes = AppDialog::confirm(window->contentItem(), request);
    QObject *route = openedRoute();
    ASSERT_TRUE(route);
    QQuickItem *confirm = findNamed(route, "confirmButton");
    ASSERT_TRUE(confirm);
    EXPECT_FALSE(confirm->hasActiveFocus());
    QMetaObject::invokeMethod(confirm, "clicked");
    EXPECT_EQ(QCoro::waitFor(std::move(yes)), std::optional<bool>(true));

    QCoro::Task<std::optional<bool>> no = AppDialog::confirm(host, request);
    QMetaObject::invokeMethod(findNamed(openedRoute(), "cancelButton"), "clicked");
    EXPECT_EQ(QCoro::waitFor(std::move(no)), std::optional<bool>(false));

    QCoro::Task<std::optional<bool>> dismissed = AppDialog::confirm(window.get(), request);
    ASSERT_TRUE(openedRoute());
    host->dismissAll();
    EXPECT_EQ(QCoro::waitFor(std::move(dismissed)), std::nullopt);
}

TEST_F(AppDialogTest, PresentersWithTheirWindowGoneResolveDismissed)
{
    const ConfirmRequest question{QStringLiteral("Q"), QString(), QStringLiteral("Yes")};
    QCoro::Task<std::optional<bool>> pending = AppDialog::confirm(window->contentItem(), question);
    QCoro::Task<OverlayHost::Result> sheet =
        AppBottomSheet::show(window->contentItem(), AppDialog::confirmContentUrl(), {{"isSheet", true}});
    ASSERT_EQ(host->openCount(), 2);
    QPointer<QQuickItem> context(window->contentItem());
    window.reset();
    EXPECT_EQ(QCoro::waitFor(std::move(pending)), std::nullopt);
    EXPECT_EQ(QCoro::waitFor(std::move(sheet)), std::nullopt);
    ASSERT_TRUE(context.isNull());
    EXPECT_EQ(QCoro::waitFor(AppDialog::confirm(context.data(), question)), std::nullopt);
    EXPECT_EQ(QCoro::waitFor(AppDialog::showCustom(context.data(), AppDialog::confirmContentUrl())), std::nullopt);
}
