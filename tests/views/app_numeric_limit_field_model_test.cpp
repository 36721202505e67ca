#include "l10n/app_localizations.h"
#include "utils/manual_app_timer.h"
#include "views/common/app_numeric_limit_field_model.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {
constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();

struct Config {
    qint64 value = 0;
    qint64 min = 1;
    qint64 max = 100;
    bool allowZero = false;
    QList<AppNumericUnit> units = {};
    int defaultUnitIndex = 0;
    QList<AppNumericPreset> presets = {};
    QString unitSuffix = {};
    bool showZeroAsText = false;
    QString zeroLabel = {};
};

const QList<AppNumericUnit> kSecMinHr = {{QStringLiteral("sec"), QStringLiteral("Seconds"), 1},
                                         {QStringLiteral("min"), QStringLiteral("Minutes"), 60},
                                         {QStringLiteral("hr"), QStringLiteral("Hours"), 3600}};

// A slow-mode field: seconds, minutes and hours up to a day, zero means off.
Config slowMode(qint64 value, int defaultUnit = 0)
{
    return {value, 1, 86'400, true, kSecMinHr, defaultUnit, {}, {}, false, QStringLiteral("Off")};
}

// A limit without zero and without units.
Config plainLimit(qint64 value)
{
    return {value, 5, 1'440};
}

// The field inside a caller that passes every report back, the way a QML binding does.
class NumericFieldTest : public ::testing::Test {
protected:
    void SetUp() override { AppLocalizations::load(QStringLiteral("en")); }
    void TearDown() override { AppLocalizations::load(QStringLiteral("uz")); }

    AppNumericLimitFieldModel &make(const Config &c)
    {
        field = std::make_unique<AppNumericLimitFieldModel>();
        field->classBegin();
        field->setValue(c.value);
        field->setMin(c.min);
        field->setMax(c.max);
        field->setAllowZero(c.allowZero);
        field->setUnits(c.units);
        field->setDefaultUnitIndex(c.defaultUnitIndex);
        field->setPresets(c.presets);
        field->setUnitSuffix(c.unitSuffix);
        field->setShowZeroAsText(c.showZeroAsText);
        field->setZeroLabel(c.zeroLabel);
        field->componentComplete();
        QObject::connect(field.get(), &AppNumericLimitFieldModel::changed, field.get(), [this](qint64 v) {
            reports.append(v);
            reportTimes.append(timer.elapsedMs());
            if (acceptReports)
                field->setValue(v);
        });
        return *field;
    }

    ManualAppTimer timer;
    std::unique_ptr<AppNumericLimitFieldModel> field;
    QList<qint64> reports;
    QList<qint64> reportTimes;
    bool acceptReports = true;
};

TEST_F(NumericFieldTest, ShowsTheCallersValueInTheBestUnit)
{
    const struct {
        Config config;
        const char *text, *unit, *hint;
    } cases[] = {
        {slowMode(300), "5", "min", "Off"},
        {slowMode(90), "90", "sec", "Off"},
        {slowMode(7'200), "2", "hr", "Off"},
        {slowMode(0), "", "sec", "Off"},
        {slowMode(0, 1), "", "min", "Off"},        // zero keeps the preferred unit
        {slowMode(0, 9), "", "hr", "Off"},         // a preference past the end is clamped
        {slowMode(86'401), "86401", "sec", "Off"}, // no larger unit divides it
        {{0, 1, 100, true}, "", "", "No limit"},
        {{0, 1, 100, true, {}, 0, {}, QStringLiteral("%"), true}, "0", "", ""},
        {plainLimit(30), "30", "", ""},
    };
    for (const auto &c : cases) {
        auto &f = make(c.config);
        EXPECT_EQ(f.text(), QString::fromUtf8(c.text)) << c.config.value;
        EXPECT_EQ(f.unitShortLabel(), QString::fromUtf8(c.unit)) << c.config.value;
        EXPECT_EQ(f.hintText(), QString::fromUtf8(c.hint)) << c.config.value;
        EXPECT_TRUE(f.valid());
    }
}

TEST_F(NumericFieldTest, TypingReportsValidNumbersAndShowsRangeErrors)
{
    const struct {
        Config config;
        const char *typed;
        QList<qint64> reported;
        const char *error;
        const char *kept;
    } cases[] = {
        {slowMode(7'200), "25", {86'400}, "Maximum value is 24", "25"},
        {slowMode(7'200), "3", {10'800}, "", "3"},
        {slowMode(300), "120", {7'200}, "", "120"},
        {slowMode(300), "", {0}, "", ""},
        {slowMode(300), "00", {0}, "", "00"},
        {slowMode(0), "", {0}, "", ""}, // the same value again is reported again
        {plainLimit(10), "3", {}, "Enter a value between 5 and 1440", "3"},
        {plainLimit(10), "", {}, "Enter a value between 5 and 1440", ""},
        {plainLimit(10), "0", {}, "Enter a value between 5 and 1440", "0"},
        {plainLimit(10), "1441", {1'440}, "Maximum value is 1440", "1441"},
        {plainLimit(10), "1a2", {12}, "", "12"},            // digits only
        {slowMode(300), "1234567", {86'400}, "Maximum value is 1440", "123456"}, // digit cap of 86,400
        // In minutes a minimum of 90 seconds needs two: the range names whole units.
        {{120, 90, 3'600, false, kSecMinHr}, "1", {}, "Enter a value between 2 and 60", "1"},
    };
    for (const auto &c : cases) {
        reports.clear();
        auto &f = make(c.config);
        EXPECT_EQ(f.textEdited(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(f.text(), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(reports, c.reported) << c.typed;
        EXPECT_EQ(f.errorText(), QString::fromUtf8(c.error)) << c.typed;
        EXPECT_EQ(f.valid(), !f.hasError()) << c.typed;
    }
}

TEST_F(NumericFieldTest, ArithmeticSaturatesInsteadOfOverflowing)
{
    // 9e15 hours is far beyond 64 bits of seconds: it must read as "too much", not wrap.
    auto &f = make({3'600, 1, 3'600'000'000'000'000'000, false, kSecMinHr});
    ASSERT_EQ(f.unitShortLabel(), QStringLiteral("hr"));
    f.textEdited(QStringLiteral("9000000000000000"));
    EXPECT_EQ(reports, QList<qint64>{3'600'000'000'000'000'000});
    EXPECT_EQ(f.errorText(), QStringLiteral("Maximum value is 1000000000000000"));
    f.commit();
    EXPECT_EQ(f.text(), QStringLiteral("1000000000000000"));
    EXPECT_FALSE(f.hasError());

    // Twenty digits do not fit in 64 bits: no value while typing, the caller's value on commit.
    reports.clear();
    auto &g = make({50, 1, kInt64Max, false});
    EXPECT_EQ(g.maxDigits(), 20);
    g.textEdited(QStringLiteral("99999999999999999999"));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(g.hasError());
    EXPECT_FALSE(g.valid()) << "the text shown stands for no value";
    EXPECT_EQ(g.commit(), 50.0);
    EXPECT_EQ(g.text(), QStringLiteral("50"));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(g.valid());
}

TEST_F(NumericFieldTest, NumbersFromQmlAreReadSafely)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double number;
        qint64 expected;
    } cases[] = {
        {std::nan(""), 0}, {inf, 0},   {-inf, 0}, {1e30, kInt64Max}, {-1e30, std::numeric_limits<qint64>::min()},
        {2.9, 2},          {-2.9, -2}, {86'400, 86'400},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppNumericLimitFieldModel::fromNumber(c.number), c.expected) << c.number;

    auto &f = make(slowMode(300));
    f.setValueNumber(std::nan(""));
    EXPECT_EQ(f.value(), 0);
    EXPECT_EQ(f.text(), QString());
}

TEST_F(NumericFieldTest, PassingBackTheReportedValueKeepsTheUsersText)
{
    auto &f = make(slowMode(7'200));
    f.textEdited(QStringLiteral("25"));
    ASSERT_EQ(f.value(), 86'400);
    timer.runDue();
    EXPECT_EQ(f.text(), QStringLiteral("25"));
    EXPECT_TRUE(f.hasError());

    // A value the caller changed itself replaces the text and the error.
    f.setValue(300);
    EXPECT_EQ(f.text(), QStringLiteral("5"));
    EXPECT_EQ(f.unitShortLabel(), QStringLiteral("min"));
    EXPECT_FALSE(f.hasError());
}

TEST_F(NumericFieldTest, ACallerThatRefusesTheValueGetsItsOwnValueShown)
{
    auto &f = make(slowMode(300));
    acceptReports = false;
    f.textEdited(QStringLiteral("7"));
    EXPECT_EQ(f.text(), QStringLiteral("7"));
    timer.runDue();
    EXPECT_EQ(f.text(), QStringLiteral("5"));
    EXPECT_EQ(f.lastEmittedValue(), 300);
}

TEST_F(NumericFieldTest, CommitTurnsTheTextIntoAValidValue)
{
    const struct {
        Config config;
        const char *typed;
        const char *text;
        const char *unit;
        QList<qint64> reported; // by typing and committing together
        double committed;
    } cases[] = {
        {slowMode(7'200), "25", "24", "hr", {86'400}, 86'400},
        {slowMode(300), "120", "2", "hr", {7'200}, 7'200},
        {slowMode(300), "", "", "min", {0}, 0},
        {plainLimit(10), "3", "5", "", {5}, 5},
        {plainLimit(10), "", "10", "", {}, 10},
        {plainLimit(10), "0", "5", "", {5}, 5},
        {plainLimit(10), "2000", "1440", "", {1'440}, 1'440},
        {plainLimit(10), "10", "10", "", {10}, 10},
        // A caller's value outside the range is pulled in by the commit of an empty field.
        {plainLimit(2), "", "5", "", {5}, 5},
        {{0, 1, 100, true, {}, 0, {}, QStringLiteral("%"), true}, "", "0", "", {0}, 0},
    };
    for (const auto &c : cases) {
        reports.clear();
        auto &f = make(c.config);
        f.textEdited(QString::fromUtf8(c.typed));
        EXPECT_EQ(f.commit(), c.committed) << c.typed;
        EXPECT_EQ(f.text(), QString::fromUtf8(c.text)) << c.typed;
        EXPECT_EQ(f.unitShortLabel(), QString::fromUtf8(c.unit)) << c.typed;
        EXPECT_EQ(reports, c.reported) << c.typed;
        EXPECT_FALSE(f.hasError()) << c.typed;
        EXPECT_TRUE(f.valid()) << c.typed;
        EXPECT_EQ(f.value(), qint64(c.committed)) << c.typed;
    }
}

TEST_F(NumericFieldTest, FocusLossAndEnterCommit)
{
    auto &f = make(plainLimit(10));
    QStringList submitted;
    QObject::connect(&f, &AppNumericLimitFieldModel::submitted, [&](const QString &t) { submitted.append(t); });
    f.setFocused(true);
    EXPECT_TRUE(f.active());
    f.textEdited(QStringLiteral("3"));
    f.setFocused(false);
    EXPECT_EQ(reports, QList<qint64>{5});
    EXPECT_EQ(f.text(), QStringLiteral("5"));

    f.textEdited(QStringLiteral("4000"));
    f.submit();
    EXPECT_EQ(submitted, QStringList{QStringLiteral("4000")}) << "the text as entered";
    EXPECT_EQ(f.text(), QStringLiteral("1440"));
    EXPECT_EQ(reports.last(), 1'440);
}

TEST_F(NumericFieldTest, Stepping)
{
    enum Op { Plus, Minus, ShiftUp, ShiftDown };
    const struct {
        const char *name;
        Config config;
        Op op;
        std::optional<qint64> reported;
        const char *text;
    } cases[] = {
        {"at min without zero", plainLimit(5), Minus, std::nullopt, "5"},
        {"at min with zero", {1, 1, 100, true}, Minus, 0, ""},
        {"at max", plainLimit(1'440), Plus, std::nullopt, "1440"},
        {"plus in minutes", slowMode(300), Plus, 360, "6"},
        {"plus on an empty field", slowMode(0, 1), Plus, 60, "1"},
        {"shift on an empty field, large unit range", slowMode(0, 1), ShiftUp, 600, "10"},
        {"shift on an empty field, small unit range", slowMode(0, 2), ShiftUp, 18'000, "5"},
        {"shift never under the unit minimum", {0, 60, 100'000, true}, ShiftUp, 60, "60"},
        {"shift never over the unit maximum", {0, 1, 3, true}, ShiftUp, 3, "3"},
        {"shift down", slowMode(3'590), ShiftDown, 3'580, "3580"},
        {"minus stops at the unit minimum", {120, 90, 3'600, false, kSecMinHr, 1}, Minus, std::nullopt, "2"},
    };
    for (const auto &c : cases) {
        reports.clear();
        auto &f = make(c.config);
        switch (c.op) {
        case Plus: f.stepBy(1); break;
        case Minus: f.stepBy(-1); break;
        case ShiftUp: EXPECT_TRUE(f.arrowKey(true, true)); break;
        case ShiftDown: EXPECT_TRUE(f.arrowKey(false, true)); break;
        }
        EXPECT_EQ(reports, c.reported ? QList<qint64>{*c.reported} : QList<qint64>{}) << c.name;
        EXPECT_EQ(f.text(), QString::fromUtf8(c.text)) << c.name;
    }
}

TEST_F(NumericFieldTest, StepButtonsFollowTheCallersValue)
{
    auto &f = make(plainLimit(5));
    EXPECT_FALSE(f.decreaseEnabled());
    EXPECT_FALSE(f.decreaseStepper()->enabled());
    EXPECT_TRUE(f.increaseEnabled());
    f.setValue(1'440);
    EXPECT_TRUE(f.decreaseStepper()->enabled());
    EXPECT_FALSE(f.increaseStepper()->enabled());

    auto &z = make({1, 1, 100, true});
    EXPECT_TRUE(z.decreaseEnabled());
    z.setEnabled(false);
    EXPECT_FALSE(z.decreaseEnabled());
    EXPECT_FALSE(z.arrowKey(true, false)) << "a disabled field passes keys on";
    z.stepBy(1);
    z.resetToZero();
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(NumericFieldTest, AStepClearsAnErrorEvenWithoutChangingTheValue)
{
    auto &f = make(plainLimit(5));
    f.textEdited(QStringLiteral("3"));
    ASSERT_TRUE(f.hasError());
    f.stepBy(1); // 3 + 1 is held at the minimum, 5: the caller's value, but the error goes
    EXPECT_EQ(reports, QList<qint64>{5});
    EXPECT_EQ(f.text(), QStringLiteral("5"));
    EXPECT_FALSE(f.hasError());
}

TEST_F(NumericFieldTest, HoldingPlusRepeatsFasterAndStopsAtTheMaximum)
{
    auto &f = make({0, 1, 1'000, true});
    f.increaseStepper()->press();
    timer.advance(1'700);
    const QList<qint64> expected = {340, 455, 570, 685, 800, 915, 1'030, 1'100, 1'170, 1'240,
                                    1'310, 1'380, 1'450, 1'520, 1'590, 1'632, 1'674};
    EXPECT_EQ(reportTimes, expected);
    EXPECT_EQ(f.value(), expected.size());

    // Releasing over the button stops the repeat and adds the tap's step.
    f.increaseStepper()->release(true);
    EXPECT_EQ(f.value(), expected.size() + 1);
    timer.advance(1'000);
    EXPECT_EQ(f.value(), expected.size() + 1);

    // At the maximum the button turns disabled, which ends the repeat.
    f.setValue(995);
    f.increaseStepper()->press();
    timer.advance(5'000);
    EXPECT_EQ(f.value(), 1'000);
    EXPECT_FALSE(f.increaseStepper()->pressed());
    EXPECT_EQ(timer.pendingCount(), 0);
}

TEST_F(NumericFieldTest, ChangingTheUnitKeepsTheNumber)
{
    const struct {
        Config config;
        const char *typed;
        int unit;
        QList<qint64> reported;
        const char *text;
    } cases[] = {
        {slowMode(300), nullptr, 2, {18'000}, "5"},
        {slowMode(1'800), nullptr, 2, {86'400}, "24"},
        {slowMode(300), "", 2, {0, 0}, ""}, // typing reports 0, the unit change again
        {{300, 1, 86'400, false, kSecMinHr}, "", 2, {}, ""},
        {slowMode(300), nullptr, 1, {}, "5"}, // the active unit: nothing changes
    };
    for (const auto &c : cases) {
        reports.clear();
        auto &f = make(c.config);
        if (c.typed)
            f.textEdited(QString::fromUtf8(c.typed));
        ASSERT_TRUE(f.openUnitPicker());
        EXPECT_TRUE(f.unitPickerOpen());
        f.closeUnitPicker(c.unit);
        EXPECT_FALSE(f.unitPickerOpen());
        EXPECT_EQ(reports, c.reported) << c.config.value;
        EXPECT_EQ(f.text(), QString::fromUtf8(c.text)) << c.config.value;
        EXPECT_EQ(f.unitIndex(), c.unit) << c.config.value;
    }
    auto &plain = make(plainLimit(10));
    EXPECT_FALSE(plain.openUnitPicker()) << "no chip without two units";
}

TEST_F(NumericFieldTest, Presets)
{
    const QList<AppNumericPreset> presets = {{QStringLiteral("Off"), 0}, {QStringLiteral("1 hour"), 3'600}, {QStringLiteral("Huge"), 999'999}};
    Config config = slowMode(3'600);
    config.presets = presets;
    auto &f = make(config);
    ASSERT_TRUE(f.openPresets());
    f.closePresets(3'600.0); // the preset in force is reported again
    EXPECT_EQ(reports, QList<qint64>{3'600});
    EXPECT_EQ(f.text(), QStringLiteral("1"));

    f.openPresets();
    f.closePresets(999'999.0);
    EXPECT_EQ(reports.last(), 86'400) << "held within the maximum";
    EXPECT_EQ(f.text(), QStringLiteral("24"));

    f.openPresets();
    f.closePresets(0.0);
    EXPECT_EQ(reports.last(), 0);
    EXPECT_EQ(f.text(), QString());

    const qsizetype count = reports.size();
    f.openPresets();
    f.closePresets(QVariant());
    EXPECT_EQ(reports.size(), count) << "closed without a choice";
    EXPECT_FALSE(f.presetsOpen());
}

TEST_F(NumericFieldTest, Summary)
{
    const struct {
        Config config;
        const char *summary;
    } cases[] = {
        {{0, 1, 100, true, {}, 0, {}, QStringLiteral("%"), true}, "0%"},
        {{15, 1, 100, true, {}, 0, {}, QStringLiteral("%"), true}, "15%"},
        {{30, 1, 100, false, {}, 0, {}, QStringLiteral("min")}, "30 min"},
        {{30, 1, 100, false}, "30"},
        {{0, 1, 100, true}, "No limit"},
        {slowMode(0), "Off"},
        {slowMode(300), "5 min"},
        {{60, 1, 100, false, {}, 0, {{QStringLiteral("A minute"), 60}}}, "A minute"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(make(c.config).summary(), QString::fromUtf8(c.summary)) << c.summary;
}

TEST_F(NumericFieldTest, OptionalPartsNeedRoom)
{
    const AppNumericPreset preset{QStringLiteral("1"), 1};
    const struct {
        Config config;
        double width;
        bool stepper, clear;
    } cases[] = {
        {{5, 1, 10, true}, 199, false, true},
        {{5, 1, 10, true}, 200, true, true},
        {{5, 1, 10, true, {}, 0, {preset}}, 227, false, true},
        {{5, 1, 10, true, {}, 0, {preset}}, 228, true, true},
        {{5, 1, 10, true, {}, 0, {}}, 195, false, false},
        {{60, 1, 100, true, kSecMinHr, 0, {preset}}, 275, false, true},
        {{60, 1, 100, true, kSecMinHr, 0, {preset}}, 276, true, true},
        {{60, 1, 100, true, kSecMinHr}, 247, false, false},
        {{60, 1, 100, true, kSecMinHr}, 248, true, true},
        {{0, 1, 10, true}, 400, true, false}, // nothing to clear
        {{5, 1, 10, true}, std::numeric_limits<double>::infinity(), true, true},
    };
    for (const auto &c : cases) {
        auto &f = make(c.config);
        EXPECT_EQ(f.showsStepper(c.width), c.stepper) << c.width;
        EXPECT_EQ(f.showsClearButton(c.width), c.clear) << c.width;
    }
}

TEST_F(NumericFieldTest, ResetToZeroAndErrorsFollowTheLanguage)
{
    auto &f = make(slowMode(300));
    f.resetToZero();
    EXPECT_EQ(reports, QList<qint64>{0});
    EXPECT_EQ(f.text(), QString());

    auto &g = make(plainLimit(10));
    g.resetToZero();
    EXPECT_EQ(reports, QList<qint64>{0}) << "zero is not allowed here";
    g.textEdited(QStringLiteral("3"));
    AppLocalizations::load(QStringLiteral("ru"));
    EXPECT_EQ(g.errorText(), QStringLiteral("Введите значение от 5 до 1440"));
    AppLocalizations::load(QStringLiteral("uz"));
    g.textEdited(QStringLiteral("3000"));
    EXPECT_EQ(g.errorText(), QStringLiteral("Maksimal qiymat: 1440"));
}
} // namespace
