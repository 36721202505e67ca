// The picker's C++ entries opened in a real window and answered with real clicks; the tags
// they return are read back through the tag formatter.
#include "views/common/app_date_time_picker.h"

#include "l10n/app_localizations.h"
#include "menu_window_fixture.h"
#include "utils/app_clock.h"
#include "utils/app_date_time.h"
#include "views/common/app_bottom_sheet.h"
#include "views/common/app_dialog.h"
#include "views/common/overlay_host.h"

#include <QRegularExpression>
#include <algorithm>
#include <QTimeZone>

namespace {
class AppDateTimePickerTest : public MenuWindowFixture {
protected:
    void SetUp() override
    {
        MenuWindowFixture::SetUp();
        AppLocalizations::load(QStringLiteral("en"));
        // Saturday 30 March 2024, 11:00 in Berlin; clocks go forward the next night.
        AppClock::setTimeZoneOverride(QTimeZone(QByteArray("Europe/Berlin")));
        AppClock::setOverride([] { return QDateTime(QDate(2024, 3, 30), QTime(10, 0), Qt::UTC); });
        QObject::connect(OverlayHost::forWindow(window.get()), &OverlayHost::overlayOpened, &guard,
                [this](quint64, QObject *object) { route = object; });
    }
    void TearDown() override
    {
        AppClock::setOverride({});
        AppClock::setTimeZoneOverride(std::nullopt);
        AppLocalizations::load(QStringLiteral("uz"));
        MenuWindowFixture::TearDown();
    }

    template <typename T>
    struct Answer {
        bool done = false;
        T value;
    };
    template <typename T>
    std::shared_ptr<Answer<T>> collectAny(QCoro::Task<T> task)
    {
        auto answer = std::make_shared<Answer<T>>();
        QCoro::connect(std::move(task), &guard, [answer](T value) {
            answer->done = true;
            answer->value = std::move(value);
        });
        return answer;
    }

    QQuickItem *part(const char *name)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return route && route->property("opened").toBool(); }, kWaitMs));
        QQuickItem *item = itemIn(route, QLatin1String(name));
        EXPECT_TRUE(item) << name;
        return item;
    }

    // Scrolls the picker's body so that the item shows (the body is clipped).
    void reveal(QQuickItem *item)
    {
        QQuickItem *body = part("pickerBody");
        ASSERT_TRUE(body && item);
        auto *content = body->property("contentItem").value<QQuickItem *>();
        const double top = item->mapToItem(content, QPointF(0, 0)).y();
        const double most = std::max(0.0, body->property("contentHeight").toDouble() - body->height());
        body->setProperty("contentY", std::clamp(top - 8, 0.0, most));
    }

    QPointer<QObject> route;
};

// "<t:S:style>" back to its seconds and style.
std::pair<qint64, QString> readTag(const QString &tag)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^<t:(-?\\d+):([a-zA-Z])>$")).match(tag);
    if (!m.hasMatch())
        return {0, QString()};
    return {m.captured(1).toLongLong(), m.captured(2)};
}
} // namespace

TEST_F(AppDateTimePickerTest, ShowReturnsTheChosenWallClockAcrossTheSpringForward)
{
    AppDateTimePicker::Options options;
    options.mode = AppDateTimePickerMode::DateTime;
    auto answer = collectAny(AppDateTimePicker::show(window.get(), options));
    clickItem(part("datePill1")); // tomorrow: the night the clocks go forward
    clickItem(part("timeTab"));
    clickItem(part("hourPill9"));
    clickItem(part("selectButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer->done; }, kWaitMs));
    ASSERT_TRUE(answer->value);
    const AppDateTimePickerResult &result = *answer->value;

    const QDateTime expected(QDate(2024, 3, 31), QTime(7, 0), Qt::UTC); // 09:00 summer time
    const auto [seconds, style] = readTag(result.tag());
    EXPECT_EQ(seconds, expected.toSecsSinceEpoch());
    EXPECT_EQ(style, QStringLiteral("f"));
    const QString shown = AppDateTime::formatTimestampTag(seconds, style);
    EXPECT_EQ(shown, result.format());
    EXPECT_EQ(shown, AppDateTime::formatDateTime(expected));
    EXPECT_TRUE(shown.contains(QStringLiteral("9:00"))) << shown.toStdString();
}

TEST_F(AppDateTimePickerTest, RelativeMentionReadsBackAsARelativeText)
{
    auto answer = collectAny(AppDateTimePicker::pickTimestampMention(window.get(), AppDateTimePickerMode::Date));
    clickItem(part("datePill3")); // next week
    QQuickItem *relative = part("relativeCard");
    reveal(relative);
    clickItem(relative);
    clickItem(part("selectButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer->done; }, kWaitMs));
    ASSERT_TRUE(answer->value);
    const auto [seconds, style] = readTag(answer->value->tag());
    EXPECT_EQ(style, QStringLiteral("R"));
    // 6 April at the default hour 12:00 (the next whole hour), summer time.
    EXPECT_EQ(seconds, QDateTime(QDate(2024, 4, 6), QTime(10, 0), Qt::UTC).toSecsSinceEpoch());
    EXPECT_EQ(AppDateTime::formatTimestampTag(seconds, style), answer->value->format());
}

TEST_F(AppDateTimePickerTest, PickDateGivesLocalMidnightAndCancelGivesNothing)
{
    auto date = collectAny(AppDateTimePicker::pickDate(window.get(), std::nullopt,
                                                       QDateTime(QDate(2024, 3, 31), QTime(22, 30), Qt::UTC),
                                                       std::nullopt));
    // 22:30 UTC is already 1 April in Berlin.
    clickItem(part("selectButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return date->done; }, kWaitMs));
    ASSERT_TRUE(date->value);
    EXPECT_EQ(AppClock::toLocal(*date->value).date(), QDate(2024, 4, 1));
    EXPECT_EQ(AppClock::toLocal(*date->value).time(), QTime(0, 0));

    route = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return OverlayHost::forWindow(window.get())->openCount() == 0; }, kWaitMs));
    auto time = collectAny(AppDateTimePicker::pickTime(window.get(), QTime(7, 45)));
    clickItem(part("cancelButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return time->done; }, kWaitMs));
    EXPECT_FALSE(time->value);
}

TEST_F(AppDateTimePickerTest, PickTimeGivesTheClockTime)
{
    auto time = collectAny(AppDateTimePicker::pickTime(window.get(), QTime(7, 45)));
    clickItem(part("hourUp"));
    clickItem(part("selectButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return time->done; }, kWaitMs));
    ASSERT_TRUE(time->value);
    EXPECT_EQ(*time->value, QTime(8, 45));
}

TEST(AppDateTimePickerRoute, SheetOnPhonesDialogElsewhere)
{
    struct Case {
        double w, h;
        bool sheet;
    };
    for (const Case c : {Case{1280, 800, false}, Case{390, 844, true}, Case{400, 480, false}, Case{700, 400, false}}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.w).arg(c.h).toStdString());
        AppDateTimePicker::Options options;
        options.title = QStringLiteral("Due");
        options.initialTime = QTime(8, 5);
        const auto [url, properties] = AppDateTimePicker::route(options, c.w, c.h);
        EXPECT_EQ(url, c.sheet ? AppBottomSheet::sheetRouteUrl() : AppDialog::dialogRouteUrl());
        const QVariantMap content = properties.value(QStringLiteral("contentProperties")).toMap();
        const QVariantMap view = c.sheet ? content : content.value(QStringLiteral("contentProperties")).toMap();
        EXPECT_EQ(view.value(QStringLiteral("isSheet")).toBool(), c.sheet);
        EXPECT_EQ(view.value(QStringLiteral("title")).toString(), QStringLiteral("Due"));
        EXPECT_EQ(view.value(QStringLiteral("initialHour")).toInt(), 8);
        EXPECT_EQ(view.value(QStringLiteral("initialMinute")).toInt(), 5);
        EXPECT_FALSE(view.contains(QStringLiteral("firstDate")));
    }
    EXPECT_EQ(AppDateTimePicker::dialogWidth(400, 480), 376);
    EXPECT_EQ(AppDateTimePicker::dialogWidth(1280, 800), 440);
}
