#pragma once

#include "views/common/app_hold_stepper.h"
#include "views/common/app_numeric_preset.h"
#include "views/common/app_numeric_unit.h"

#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The logic of the numeric limit field: a whole number in base units (seconds, uses, percent)
// entered in the caller's units, stepped, chosen from presets or cleared to zero (no limit).
// It keeps the user's text, the active unit and its error; every value it accepts goes out
// through changed() and comes back as `value`. A `value` equal to the one last reported leaves
// the text alone, so the caller passing back what it was given never resets the user's typing.
//
// QML hands numbers over as JavaScript numbers: a non-finite one counts as 0 and the rest are
// truncated and held within the 64-bit range. All arithmetic saturates, it never overflows.
class AppNumericLimitFieldModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Inputs.
    Q_PROPERTY(double value READ valueNumber WRITE setValueNumber NOTIFY stateChanged)
    Q_PROPERTY(double min READ minNumber WRITE setMinNumber NOTIFY stateChanged)
    Q_PROPERTY(double max READ maxNumber WRITE setMaxNumber NOTIFY stateChanged)
    Q_PROPERTY(bool allowZero READ allowZero WRITE setAllowZero NOTIFY stateChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool showZeroAsText READ showZeroAsText WRITE setShowZeroAsText NOTIFY stateChanged)
    Q_PROPERTY(QString zeroLabel READ zeroLabel WRITE setZeroLabel NOTIFY stateChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY stateChanged)
    // Entries are AppNumericUnit values or maps {shortLabel, label, multiplier}.
    Q_PROPERTY(QVariantList units READ unitsList WRITE setUnitsList NOTIFY stateChanged)
    Q_PROPERTY(int defaultUnitIndex READ defaultUnitIndex WRITE setDefaultUnitIndex NOTIFY stateChanged)
    // Entries are AppNumericPreset values or maps {label, value}.
    Q_PROPERTY(QVariantList presets READ presetsList WRITE setPresetsList NOTIFY stateChanged)
    Q_PROPERTY(QString unitSuffix READ unitSuffix WRITE setUnitSuffix NOTIFY stateChanged)
    // State for the view.
    Q_PROPERTY(QString text READ text NOTIFY stateChanged)
    Q_PROPERTY(int unitIndex READ unitIndex NOTIFY stateChanged)
    Q_PROPERTY(QString unitShortLabel READ unitShortLabel NOTIFY stateChanged)
    Q_PROPERTY(bool hasUnitChip READ hasUnitChip NOTIFY stateChanged)
    Q_PROPERTY(bool hasPresets READ hasPresets NOTIFY stateChanged)
    Q_PROPERTY(int maxDigits READ maxDigits NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY stateChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY stateChanged)
    Q_PROPERTY(bool unitPickerOpen READ unitPickerOpen NOTIFY stateChanged)
    Q_PROPERTY(bool presetsOpen READ presetsOpen NOTIFY stateChanged)
    Q_PROPERTY(bool active READ active NOTIFY stateChanged)
    Q_PROPERTY(bool increaseEnabled READ increaseEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool decreaseEnabled READ decreaseEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString hintText READ hintText NOTIFY stateChanged)
    Q_PROPERTY(QString zeroText READ zeroText NOTIFY stateChanged)
    Q_PROPERTY(bool showsSuffix READ showsSuffix NOTIFY stateChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY stateChanged)
    Q_PROPERTY(QString presetsTitle READ presetsTitle NOTIFY stateChanged)
    Q_PROPERTY(AppHoldStepper *increaseStepper READ increaseStepper CONSTANT)
    Q_PROPERTY(AppHoldStepper *decreaseStepper READ decreaseStepper CONSTANT)

public:
    // Widths (in logical pixels) from which the optional parts of the box are shown; an
    // unbounded width counts as kUnboundedWidth.
    static constexpr double kUnboundedWidth = 320;
    static constexpr int kShiftStepSmall = 5;
    static constexpr int kShiftStepLarge = 10;

    explicit AppNumericLimitFieldModel(QObject *parent = nullptr);
    ~AppNumericLimitFieldModel() override;

    void classBegin() override;
    void componentComplete() override;

    // ---- Inputs (C++).
    qint64 value() const { return m_value; }
    void setValue(qint64 value);
    qint64 min() const { return m_min; }
    void setMin(qint64 min);
    qint64 max() const { return m_max; }
    void setMax(qint64 max);
    bool allowZero() const { return m_allowZero; }
    void setAllowZero(bool allow);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool showZeroAsText() const { return m_showZeroAsText; }
    void setShowZeroAsText(bool show);
    QString zeroLabel() const { return m_zeroLabel; }
    void setZeroLabel(const QString &label);
    QString label() const { return m_label; }
    void setLabel(const QString &label);
    const QList<AppNumericUnit> &units() const { return m_units; }
    void setUnits(const QList<AppNumericUnit> &units);
    int defaultUnitIndex() const { return m_defaultUnitIndex; }
    void setDefaultUnitIndex(int index);
    const QList<AppNumericPreset> &presets() const { return m_presets; }
    void setPresets(const QList<AppNumericPreset> &presets);
    QString unitSuffix() const { return m_unitSuffix; }
    void setUnitSuffix(const QString &suffix);

    // ---- Inputs (QML forms).
    double valueNumber() const { return double(m_value); }
    void setValueNumber(double value) { setValue(fromNumber(value)); }
    double minNumber() const { return double(m_min); }
    void setMinNumber(double min) { setMin(fromNumber(min)); }
    double maxNumber() const { return double(m_max); }
    void setMaxNumber(double max) { setMax(fromNumber(max)); }
    QVariantList unitsList() const;
    void setUnitsList(const QVariantList &units);
    QVariantList presetsList() const;
    void setPresetsList(const QVariantList &presets);
    // A JavaScript number as base units: non-finite is 0, fractions are cut, the rest saturates.
    static qint64 fromNumber(double number);

    // ---- State.
    QString text() const { return m_text; }
    int unitIndex() const { return m_unitIndex; }
    QString unitShortLabel() const;
    bool hasUnitChip() const { return m_units.size() >= 2; }
    bool hasPresets() const { return !m_presets.isEmpty(); }
    qint64 lastEmittedValue() const { return m_lastEmitted; }
    // One digit more than `max` has, so an over-long number can be typed and draw the error.
    int maxDigits() const;
    bool hasError() const { return m_error.kind != ErrorKind::None; }
    QString errorText() const;
    // False while an error shows or the text is no number: a form must commit() before it saves.
    bool valid() const;
    bool focused() const { return m_focused; }
    void setFocused(bool focused);
    bool unitPickerOpen() const { return m_unitPickerOpen; }
    bool presetsOpen() const { return m_presetsOpen; }
    // The look of a focused field: the text input has focus or a picker is open.
    bool active() const { return m_focused || m_unitPickerOpen || m_presetsOpen; }
    bool increaseEnabled() const;
    bool decreaseEnabled() const;
    // The empty field's hint: the zero label (or "No limit") where zero is allowed and shown empty.
    QString hintText() const;
    // The zero label, or "No limit" without one: the summary and the clear button's tooltip.
    QString zeroText() const;
    bool showsSuffix() const;
    QString summary() const;
    QString presetsTitle() const;
    AppHoldStepper *increaseStepper() const { return m_increase; }
    AppHoldStepper *decreaseStepper() const { return m_decrease; }

    // ---- Unit arithmetic of the active unit (or of a multiplier).
    qint64 activeMultiplier() const;
    qint64 unitMinimum(qint64 multiplier) const;
    qint64 unitMaximum(qint64 multiplier) const;
    int bestUnit(qint64 value, int preferred) const;
    QString textFor(qint64 value, int unit) const;
    // The number the text stands for in the active unit (the caller's value when it is none).
    qint64 numberShown() const;

    Q_INVOKABLE bool showsClearButton(double width) const;
    Q_INVOKABLE bool showsStepper(double width) const;

    // ---- User actions.
    // The user changed the text; non-digits are dropped and the digit cap applies. Returns the
    // text the field keeps.
    Q_INVOKABLE QString textEdited(const QString &text);
    // Turns the text into a valid value (reporting it when it differs) and clears the error.
    // Returns the value now in force. The field does it on focus loss and Enter; forms call it
    // before they save, since a Save button does not always take the focus.
    Q_INVOKABLE double commit();
    // Enter: commit, then submitted() with the text as it was entered.
    Q_INVOKABLE void submit();
    // Steps by `units` of the active unit (the buttons use 1 and -1).
    Q_INVOKABLE void stepBy(int units);
    // Arrow up or down while the text input has focus; Shift steps 5 or 10. Returns whether the
    // key was taken (never for a disabled field).
    Q_INVOKABLE bool arrowKey(bool up, bool shift);
    // The clear button.
    Q_INVOKABLE void resetToZero();
    // Opening a picker takes the focus away first (the view does; that commits). False when
    // the picker does not open.
    Q_INVOKABLE bool openUnitPicker();
    // The unit picker closed with a unit index, or -1 for none.
    Q_INVOKABLE void closeUnitPicker(int index);
    Q_INVOKABLE bool openPresets();
    // The presets picker closed with a preset's value, or undefined for none.
    Q_INVOKABLE void closePresets(const QVariant &value);
    void choosePresetValue(qint64 value);

signals:
    // A value the field accepted, in base units.
    void changed(qint64 value);
    // Enter, after the commit, with the text as entered.
    void submitted(const QString &text);
    // The field replaced the text: the view shows it with the caret at its end.
    void textReplaced();
    void stateChanged();

private:
    enum class ErrorKind { None, Range, Max };
    struct Error {
        ErrorKind kind = ErrorKind::None;
        qint64 first = 0;
        qint64 second = 0;
    };

    void initialize();
    void inputsChanged(qsizetype oldUnitCount);
    void report(qint64 value);
    void adoptCallerValue();
    void setText(const QString &text);
    void setError(Error error);
    void clearError() { setError({}); }
    void notify();
    void syncSteppers();
    qint64 clampToRange(qint64 value) const;
    std::optional<qint64> readText() const;

    qint64 m_value = 0;
    qint64 m_min = 1;
    qint64 m_max = 1;
    bool m_allowZero = false;
    bool m_enabled = true;
    bool m_showZeroAsText = false;
    QString m_zeroLabel;
    QString m_label;
    QList<AppNumericUnit> m_units;
    int m_defaultUnitIndex = 0;
    QList<AppNumericPreset> m_presets;
    QString m_unitSuffix;

    bool m_complete = true;
    QString m_text;
    int m_unitIndex = 0;
    qint64 m_lastEmitted = 0;
    Error m_error;
    bool m_focused = false;
    bool m_unitPickerOpen = false;
    bool m_presetsOpen = false;
    AppHoldStepper *m_increase;
    AppHoldStepper *m_decrease;
    AppTimer &m_timer;
    AppTimer::Id m_refusalCheck = 0;
};
