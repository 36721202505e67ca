// The models as QML creates them: inputs arrive as JavaScript values, after classBegin().
#include "l10n/app_localizations.h"
#include "utils/app_clock.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>

namespace {
class KitInputModelsQml : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppLocalizations::load(QStringLiteral("en"));
        engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../qml"));
    }
    void TearDown() override
    {
        AppLocalizations::load(QStringLiteral("uz"));
        AppClock::setOverride({});
        AppClock::setTimeZoneOverride(std::nullopt);
    }

    std::unique_ptr<QObject> create(const char *body)
    {
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQml\nimport Korvel\n") + body, QUrl());
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << qPrintable(component.errorString());
        return object;
    }

    QQmlEngine engine;
};

TEST_F(KitInputModelsQml, NumericFieldTakesUnitsAndNumbersFromJavaScript)
{
    auto field = create(R"(
        AppNumericLimitFieldModel {
            property var reported: []
            value: 300; min: 1; max: 86400; allowZero: true; zeroLabel: "Off"
            units: [{shortLabel: "sec", label: "Seconds", multiplier: 1},
                    {shortLabel: "min", label: "Minutes", multiplier: 60},
                    {shortLabel: "hr", label: "Hours", multiplier: 3600}]
            presets: [{label: "Off", value: 0}, {label: "5 min", value: 300}]
            onChanged: (v) => { reported = reported.concat([v]); value = v }
        })");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("5"));
    EXPECT_EQ(field->property("unitShortLabel").toString(), QStringLiteral("min"));
    EXPECT_EQ(field->property("summary").toString(), QStringLiteral("5 min"));
    QMetaObject::invokeMethod(field.get(), "textEdited", Q_ARG(QString, QStringLiteral("25")));
    EXPECT_EQ(field->property("value").toDouble(), 1'500);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("25")) << "the value passed back keeps the text";
    EXPECT_EQ(field->property("reported").toList(), QVariantList{1'500.0});

    field->setProperty("value", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(field->property("value").toDouble(), 0);
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_EQ(field->property("hintText").toString(), QStringLiteral("Off"));
}

TEST_F(KitInputModelsQml, PickerOpensWithItsInputs)
{
    AppClock::setTimeZoneOverride(QTimeZone(QByteArray("Asia/Tashkent")));
    AppClock::setOverride([] { return QDateTime(QDate(2024, 1, 3), QTime(9, 20), Qt::UTC); });
    auto picker = create(R"(
        AppDateTimePickerModel {
            mode: AppDateTimePickerMode.Time
            initialHour: 18; initialMinute: 30
            showRelativeToggle: true
            property string resultTag: result.tag
            property bool resultRelative: result.isRelative
        })");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->property("resultTag").toString(), QStringLiteral("<t:18:30>"));
    EXPECT_EQ(picker->property("previewTag").toString(), QStringLiteral("<t:18:30>"));
    QMetaObject::invokeMethod(picker.get(), "toggleRelative");
    EXPECT_EQ(picker->property("resultTag").toString(), QStringLiteral("<t:18:30:R>"));
    EXPECT_TRUE(picker->property("resultRelative").toBool());
    EXPECT_EQ(picker->property("titleText").toString(), QStringLiteral("Select time"));
    EXPECT_FALSE(picker->property("showsCalendar").toBool());

    auto dates = create("AppDateTimePickerModel { mode: AppDateTimePickerMode.Date }");
    ASSERT_TRUE(dates);
    EXPECT_EQ(dates->property("hour").toInt(), 15) << "the next hour in Tashkent";
    EXPECT_EQ(dates->property("datePills").toList().size(), 4);
}

TEST_F(KitInputModelsQml, SwipeBackAndHoverModels)
{
    auto ids = create(R"(QtObject { property string dm: SwipeBackItemIds.dm("9007199254740993") })");
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids->property("dm").toString(), QStringLiteral("mobile_dm_9007199254740993"));

    auto layout = create("AppSwipeBackModel { width: 400; returnItemId: \"mobile_dm_1\" }");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->property("progress").toDouble(), 1) << "no pane at creation";
    EXPECT_TRUE(layout->property("returnController").value<QObject *>());

    auto host = create("HoverFloatingActionsModel { itemKey: \"1001\"; windowWidth: 390; windowHeight: 844 }");
    ASSERT_TRUE(host);
    EXPECT_FALSE(host->property("hoverTracking").toBool());

    auto recognizer = create("RightwardHorizontalDragGestureRecognizer { touchSlop: 10 }");
    ASSERT_TRUE(recognizer);
    auto stepper = create("AppHoldStepper { enabled: false }");
    ASSERT_TRUE(stepper);
}
} // namespace
