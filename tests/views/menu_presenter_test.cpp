#include "config/app_icons.h"
#include "menu_window_fixture.h"
#include "views/common/context_menu.h"
#include "views/common/dropup_menu.h"
#include "views/common/menu_placement.h"
#include "views/common/menu_popup.h"

#include <QPointer>

namespace {
QList<AppMenuEntry> sampleEntries()
{
    return {AppMenuEntry::header(QStringLiteral("Message")),
            AppMenuEntry::item(QStringLiteral("reply"), QStringLiteral("Reply")).asEnabled(false),
            AppMenuEntry::item(QStringLiteral("copy"), QStringLiteral("Copy text")).withIcon(AppIcons::close()),
            AppMenuEntry::divider(),
            AppMenuEntry::item(QStringLiteral("delete"), QStringLiteral("Delete")).asDestructive()};
}

bool focused(QObject *menu, const char *name)
{
    QQuickItem *item = findQuickItem(menu->property("contentItem").value<QQuickItem *>(), QLatin1String(name));
    return item && item->hasActiveFocus();
}

ContextMenuOptions at(double x, double y)
{
    ContextMenuOptions o;
    o.globalPosition = QPointF(x, y);
    return o;
}
} // namespace

using MenuPresenter = MenuWindowFixture;

TEST_F(MenuPresenter, KeyboardMovesAmongEnabledItemsAndEnterChooses)
{
    auto outcome = collect(AppContextMenu::show(window.get(), sampleEntries(), at(100, 100)));
    QPointer<QObject> menu = openView("appAnchoredMenu");
    ASSERT_TRUE(menu);

    QTest::keyClick(window.get(), Qt::Key_Down); // past the header and the disabled item
    EXPECT_TRUE(focused(menu, "menuItem_2"));
    QTest::keyClick(window.get(), Qt::Key_Down); // past the divider
    EXPECT_TRUE(focused(menu, "menuItem_4"));
    QTest::keyClick(window.get(), Qt::Key_Down); // wraps
    EXPECT_TRUE(focused(menu, "menuItem_2"));
    QTest::keyClick(window.get(), Qt::Key_Up);
    QTest::keyClick(window.get(), Qt::Key_Return);

    ASSERT_TRUE(waitDone(outcome));
    ASSERT_TRUE(outcome->value.has_value());
    EXPECT_EQ(outcome->value->toString(), QStringLiteral("delete"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isNull(); }, kWaitMs)) << "a closed menu is taken down";
}

TEST_F(MenuPresenter, EscapeAndAClickOutsideDismiss)
{
    auto escaped = collect(AppContextMenu::show(window.get(), sampleEntries(), at(100, 100)));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitDone(escaped));
    EXPECT_FALSE(escaped->value.has_value());

    auto outside = collect(AppContextMenu::show(window.get(), sampleEntries(), at(100, 100)));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(700, 550));
    ASSERT_TRUE(waitDone(outside));
    EXPECT_FALSE(outside->value.has_value());
}

TEST_F(MenuPresenter, ClickChoosesAnItemButNotADisabledOne)
{
    auto outcome = collect(AppContextMenu::show(window.get(), sampleEntries(), at(100, 100)));
    QPointer<QObject> menu = openView("appAnchoredMenu");
    ASSERT_TRUE(menu);
    clickItem(itemIn(menu, QStringLiteral("menuItem_1")));
    clickItem(itemIn(menu, QStringLiteral("menuHeader_0")));
    clickItem(itemIn(menu, QStringLiteral("menuDivider_3")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(outcome->done) << "disabled items, headers and dividers take no click";
    ASSERT_TRUE(menu);
    clickItem(itemIn(menu, QStringLiteral("menuItem_2")));
    ASSERT_TRUE(waitDone(outcome));
    EXPECT_EQ(outcome->value, QVariant(QStringLiteral("copy")));
}

TEST_F(MenuPresenter, OpensNothingWithoutAWindowCallerOrPosition)
{
    QQuickWindow bare; // no QML scene: nothing can be built in it
    QPointer<QObject> gone = new QObject;
    delete gone.data();
    ContextMenuOptions withGoneCaller = at(10, 10);
    withGoneCaller.caller = gone;

    struct Case {
        const char *name;
        QQuickWindow *window;
        ContextMenuOptions options;
    };
    const Case cases[] = {
        {"no window", nullptr, at(10, 10)},
        {"a window without a scene", &bare, at(10, 10)},
        {"caller already gone", window.get(), withGoneCaller},
        {"neither position nor global position", window.get(), ContextMenuOptions{}},
    };
    for (const Case &c : cases) {
        auto outcome = collect(AppContextMenu::show(c.window, sampleEntries(), c.options));
        ASSERT_TRUE(waitDone(outcome)) << c.name;
        EXPECT_FALSE(outcome->value.has_value()) << c.name;
        EXPECT_EQ(overlayView("appAnchoredMenu"), nullptr) << c.name;
    }
    auto dropup = collect(showAppDropupMenu(nullptr, sampleEntries(), 310, 256));
    ASSERT_TRUE(waitDone(dropup));
    EXPECT_FALSE(dropup->value.has_value());
}

TEST_F(MenuPresenter, AnswerAfterTheCallerIsGoneIsDropped)
{
    auto caller = std::make_unique<QObject>();
    ContextMenuOptions options = at(100, 100);
    options.caller = QPointer<QObject>(caller.get());
    auto outcome = collect(AppContextMenu::show(window.get(), sampleEntries(), options));
    caller.reset();
    QTest::keyClick(window.get(), Qt::Key_Down);
    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_TRUE(waitDone(outcome));
    EXPECT_FALSE(outcome->value.has_value()) << "the choice never reaches a destroyed caller";
}

TEST_F(MenuPresenter, WindowClosedWhileOpenResolvesDismissed)
{
    auto outcome = collect(showAppDropupMenu(window.get(), sampleEntries(), 310, 256));
    ASSERT_NE(overlayView("appDropupMenu"), nullptr);
    window.reset();
    ASSERT_TRUE(waitDone(outcome));
    EXPECT_FALSE(outcome->value.has_value());
}

TEST_F(MenuPresenter, ContextMenuGrowsAwayFromTheNearerEdge)
{
    auto outcome = collect(AppContextMenu::show(window.get(), sampleEntries(), at(790, 580)));
    QObject *menu = openView("appAnchoredMenu");
    const QSizeF size(menu->property("width").toDouble(), menu->property("height").toDouble());
    EXPECT_GE(size.width(), AppContextMenu::kDefaultMinWidth);
    const QPointF expected = placePopupMenu(AppContextMenu::positionFromOffset(window.get(), {790, 580}),
                                            window->size(), size);
    EXPECT_EQ(QPointF(menu->property("x").toDouble(), menu->property("y").toDouble()), expected);
    EXPECT_EQ(expected.x(), 790 + 1 - size.width()) << "its right edge at the pointer";
    EXPECT_EQ(expected.y(), 600 - 8 - size.height()) << "kept 8 above the bottom";
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitDone(outcome));
}

TEST_F(MenuPresenter, DropupOpensAboveItsAnchorItem)
{
    QQuickItem anchor(window->contentItem());
    anchor.setPosition({300, 540});
    anchor.setSize({60, 40});
    DropupMenuOptions options;
    options.anchorItem = &anchor;
    auto outcome = collect(showAppDropupMenu(window.get(), sampleEntries(), 310, 256, options));
    QObject *menu = openView("appDropupMenu");
    ASSERT_TRUE(menu);
    const double width = menu->property("width").toDouble();
    const double height = menu->property("height").toDouble();
    EXPECT_GE(width, 256);
    EXPECT_LE(width, 310);
    EXPECT_EQ(menu->property("y").toDouble(), 540 - 8 - height);
    EXPECT_EQ(menu->property("x").toDouble(), 330 - width / 2);
    QTest::keyClick(window.get(), Qt::Key_Down);
    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_TRUE(waitDone(outcome));
    EXPECT_EQ(outcome->value, QVariant(QStringLiteral("copy")));
}

TEST_F(MenuPresenter, PopupMenuLinesTheInitialValueUpWithItsAnchor)
{
    const QRectF trigger(40, 200, 36, 36);
    PopupMenuOptions options;
    options.initialValue = QStringLiteral("copy");
    auto outcome = collect(AppPopupMenu::show(window.get(), sampleEntries(), trigger, options));
    QObject *menu = openView("appAnchoredMenu");
    QQuickItem *copy = itemIn(menu, QStringLiteral("menuItem_2"));
    ASSERT_TRUE(copy);
    EXPECT_GE(menu->property("width").toDouble(), 220);
    const QPointF centre = copy->mapToScene(QPointF(copy->width() / 2, copy->height() / 2));
    EXPECT_NEAR(centre.y(), trigger.center().y(), 0.5);
    EXPECT_EQ(menu->property("x").toDouble(), trigger.left());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitDone(outcome));
    EXPECT_FALSE(outcome->value.has_value());
}
