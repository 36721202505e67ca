#include "views/common/app_numeric_limit_field_model.h"

#include "config/app_haptics.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();
constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();

qint64 saturatingMul(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) == (b < 0) ? kInt64Max : kInt64Min;
    return r;
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? kInt64Max : kInt64Min;
    return r;
}

int decimalDigits(qint64 v)
{
    int digits = 1;
    while (v >= 10) {
        v /= 10;
        ++digits;
    }
    return digits;
}

AppNumericUnit unitFrom(const QVariant &entry)
{
    if (entry.metaType() == QMetaType::fromType<AppNumericUnit>())
        return entry.value<AppNumericUnit>();
    const QVariantMap map = entry.toMap();
    AppNumericUnit unit;
    unit.shortLabel = map.value(QStringLiteral("shortLabel")).toString();
    unit.label = map.value(QStringLiteral("label")).toString();
    unit.multiplier = AppNumericLimitFieldModel::fromNumber(map.value(QStringLiteral("multiplier")).toDouble());
    return unit;
}

AppNumericPreset presetFrom(const QVariant &entry)
{
    if (entry.metaType() == QMetaType::fromType<AppNumericPreset>())
        return entry.value<AppNumericPreset>();
    const QVariantMap map = entry.toMap();
    return {map.value(QStringLiteral("label")).toString(),
            AppNumericLimitFieldModel::fromNumber(map.value(QStringLiteral("value")).toDouble())};
}
} // namespace

AppNumericLimitFieldModel::AppNumericLimitFieldModel(QObject *parent)
    : QObject(parent), m_increase(new AppHoldStepper(this)), m_decrease(new AppHoldStepper(this)),
      m_timer(AppTimer::current())
{
    connect(m_increase, &AppHoldStepper::step, this, [this] { stepBy(1); });
    connect(m_decrease, &AppHoldStepper::step, this, [this] { stepBy(-1); });
    // The error line is built from the message table: follow language changes.
    connect(L10n::instance(), &L10n::languageChanged, this, &AppNumericLimitFieldModel::stateChanged);
    initialize();
}

AppNumericLimitFieldModel::~AppNumericLimitFieldModel()
{
    if (m_refusalCheck)
        m_timer.cancel(m_refusalCheck);
}

void AppNumericLimitFieldModel::classBegin()
{
    m_complete = false;
}

void AppNumericLimitFieldModel::componentComplete()
{
    m_complete = true;
    initialize();
}

qint64 AppNumericLimitFieldModel::fromNumber(double number)
{
    if (!std::isfinite(number))
        return 0;
    const double whole = std::trunc(number);
    // 2^63 is the first double outside the range; everything below it converts exactly.
    if (whole >= 9223372036854775808.0)
        return kInt64Max;
    if (whole <= -9223372036854775808.0)
        return kInt64Min;
    return static_cast<qint64>(whole);
}

// ---- Inputs.

void AppNumericLimitFieldModel::setValue(qint64 value)
{
    if (!m_complete) {
        m_value = value;
        return;
    }
    const bool moved = m_value != value;
    m_value = value;
    // The caller changed the value, or refused the one reported: show its value.
    if (value != m_lastEmitted)
        adoptCallerValue();
    else if (moved)
        notify();
}

void AppNumericLimitFieldModel::setMin(qint64 min)
{
    if (m_min == min)
        return;
    m_min = min;
    if (m_complete)
        notify();
}

void AppNumericLimitFieldModel::setMax(qint64 max)
{
    if (m_max == max)
        return;
    m_max = max;
    if (m_complete)
        notify();
}

void AppNumericLimitFieldModel::setAllowZero(bool allow)
{
    if (m_allowZero == allow)
        return;
    m_allowZero = allow;
    if (m_complete)
        notify();
}

void AppNumericLimitFieldModel::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (m_complete)
        notify();
}

void AppNumericLimitFieldModel::setShowZeroAsText(bool show)
{
    if (m_showZeroAsText == show)
        return;
    m_showZeroAsText = show;
    if (m_complete)
        emit stateChanged();
}

void AppNumericLimitFieldModel::setZeroLabel(const QString &label)
{
    if (m_zeroLabel == label)
        return;
    m_zeroLabel = label;
    if (m_complete)
        emit stateChanged();
}

void AppNumericLimitFieldModel::setLabel(const QString &label)
{
    if (m_label == label)
        return;
    m_label = label;
    if (m_complete)
        emit stateChanged();
}

void AppNumericLimitFieldModel::setUnits(const QList<AppNumericUnit> &units)
{
    if (m_units == units)
        return;
    const qsizetype oldCount = m_units.size();
    m_units = units;
    for (AppNumericUnit &unit : m_units)
        unit.multiplier = std::max<qint64>(1, unit.multiplier); // a unit of 0 would divide by zero
    if (m_complete)
        inputsChanged(oldCount);
}

void AppNumericLimitFieldModel::setDefaultUnitIndex(int index)
{
    if (m_defaultUnitIndex == index)
        return;
    m_defaultUnitIndex = index;
    if (m_complete)
        emit stateChanged();
}

void AppNumericLimitFieldModel::setPresets(const QList<AppNumericPreset> &presets)
{
    if (m_presets == presets)
        return;
    m_presets = presets;
    if (m_complete)
        emit stateChanged();
}

void AppNumericLimitFieldModel::setUnitSuffix(const QString &suffix)
{
    if (m_unitSuffix == suffix)
        return;
    m_unitSuffix = suffix;
    if (m_complete)
        emit stateChanged();
}

QVariantList AppNumericLimitFieldModel::unitsList() const
{
    QVariantList list;
    for (const AppNumericUnit &unit : m_units)
        list.append(QVariantMap{{QStringLiteral("shortLabel"), unit.shortLabel},
                                {QStringLiteral("label"), unit.label},
                                {QStringLiteral("multiplier"), double(unit.multiplier)}});
    return list;
}

void AppNumericLimitFieldModel::setUnitsList(const QVariantList &units)
{
    QList<AppNumericUnit> list;
    for (const QVariant &entry : units)
        list.append(unitFrom(entry));
    setUnits(list);
}

QVariantList AppNumericLimitFieldModel::presetsList() const
{
    QVariantList list;
    for (const AppNumericPreset &preset : m_presets)
        list.append(QVariantMap{{QStringLiteral("label"), preset.label}, {QStringLiteral("value"), double(preset.value)}});
    return list;
}

void AppNumericLimitFieldModel::setPresetsList(const QVariantList &presets)
{
    QList<AppNumericPreset> list;
    for (const QVariant &entry : presets)
        list.append(presetFrom(entry));
    setPresets(list);
}

void AppNumericLimitFieldModel::initialize()
{
    m_lastEmitted = m_value;
    m_unitIndex = bestUnit(m_value, m_defaultUnitIndex);
    m_text = textFor(m_value, m_unitIndex);
    m_error = {};
    notify();
}

void AppNumericLimitFieldModel::inputsChanged(qsizetype oldUnitCount)
{
    if (m_units.size() != oldUnitCount && (m_units.isEmpty() || m_unitIndex >= m_units.size()))
        m_unitIndex = m_units.isEmpty() ? 0 : std::clamp<int>(m_defaultUnitIndex, 0, int(m_units.size()) - 1);
    notify();
}

void AppNumericLimitFieldModel::adoptCallerValue()
{
    m_lastEmitted = m_value;
    m_error = {};
    m_unitIndex = bestUnit(m_value, m_unitIndex);
    const QString text = textFor(m_value, m_unitIndex);
    if (text != m_text) {
        m_text = text;
        emit textReplaced();
    }
    notify();
}

void AppNumericLimitFieldModel::report(qint64 value)
{
    m_lastEmitted = value;
    emit changed(value);
    // A caller that ignores the report keeps its value: like a rebuild, look once the current
    // event is handled and show the caller's value again.
    if (!m_refusalCheck)
        m_refusalCheck = m_timer.schedule(0, [this] {
            m_refusalCheck = 0;
            if (m_complete && m_value != m_lastEmitted)
                adoptCallerValue();
        });
}

void AppNumericLimitFieldModel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textReplaced();
    emit stateChanged();
}

void AppNumericLimitFieldModel::setError(Error error)
{
    if (error.kind == m_error.kind && error.first == m_error.first && error.second == m_error.second)
        return;
    m_error = error;
    emit stateChanged();
}

void AppNumericLimitFieldModel::notify()
{
    syncSteppers();
    emit stateChanged();
}

void AppNumericLimitFieldModel::syncSteppers()
{
    m_increase->setEnabled(increaseEnabled());
    m_decrease->setEnabled(decreaseEnabled());
}

// ---- State.

QString AppNumericLimitFieldModel::unitShortLabel() const
{
    return m_units.isEmpty() ? QString() : m_units.at(m_unitIndex).shortLabel;
}

int AppNumericLimitFieldModel::maxDigits() const
{
    return decimalDigits(std::max<qint64>(m_max, 1)) + 1;
}

QString AppNumericLimitFieldModel::errorText() const
{
    const AppLocalizations l10n = AppLocalizations::current();
    switch (m_error.kind) {
    case ErrorKind::Range:
        return l10n.numericRangeError(m_error.first, m_error.second);
    case ErrorKind::Max:
        return l10n.numericMaxError(m_error.first);
    case ErrorKind::None:
        break;
    }
    return {};
}

bool AppNumericLimitFieldModel::valid() const
{
    if (hasError())
        return false;
    return m_text.trimmed().isEmpty() || readText().has_value();
}

void AppNumericLimitFieldModel::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    emit stateChanged();
    if (!focused)
        commit();
}

bool AppNumericLimitFieldModel::increaseEnabled() const
{
    return m_enabled && m_value < m_max;
}

bool AppNumericLimitFieldModel::decreaseEnabled() const
{
    return m_enabled && (m_allowZero ? m_value >= 1 : m_value > m_min);
}

QString AppNumericLimitFieldModel::zeroText() const
{
    return m_zeroLabel.isEmpty() ? AppLocalizations::current().noLimit() : m_zeroLabel;
}

QString AppNumericLimitFieldModel::hintText() const
{
    return m_allowZero && !m_showZeroAsText ? zeroText() : QString();
}

bool AppNumericLimitFieldModel::showsSuffix() const
{
    return m_units.size() < 2 && !m_unitSuffix.isEmpty() && (!m_text.isEmpty() || m_showZeroAsText);
}

QString AppNumericLimitFieldModel::summary() const
{
    for (const AppNumericPreset &preset : m_presets)
        if (preset.value == m_value)
            return preset.label;
    if (m_value < 1 && m_allowZero)
        return m_showZeroAsText ? QStringLiteral("0") + m_unitSuffix : zeroText();
    if (m_units.size() >= 2)
        return QString::number(m_value / activeMultiplier()) + u' ' + unitShortLabel();
    if (m_unitSuffix.isEmpty())
        return QString::number(m_value);
    if (m_unitSuffix == QLatin1String("%"))
        return QString::number(m_value) + u'%';
    return QString::number(m_value) + u' ' + m_unitSuffix;
}

QString AppNumericLimitFieldModel::presetsTitle() const
{
    const QString title = m_label.trimmed();
    return title.isEmpty() ? AppLocalizations::current().quickPresets() : title;
}

// ---- Unit arithmetic.

qint64 AppNumericLimitFieldModel::activeMultiplier() const
{
    return m_units.isEmpty() ? 1 : m_units.at(m_unitIndex).multiplier;
}

qint64 AppNumericLimitFieldModel::unitMinimum(qint64 multiplier) const
{
    return std::max<qint64>(1, saturatingAdd(m_min, multiplier - 1) / multiplier);
}

qint64 AppNumericLimitFieldModel::unitMaximum(qint64 multiplier) const
{
    return std::max(unitMinimum(multiplier), m_max / multiplier);
}

int AppNumericLimitFieldModel::bestUnit(qint64 value, int preferred) const
{
    if (m_units.isEmpty())
        return 0;
    const int p = std::clamp(preferred, 0, int(m_units.size()) - 1);
    if (value < 1)
        return p;
    for (int i = int(m_units.size()) - 1; i >= 0; --i) {
        const qint64 m = m_units.at(i).multiplier;
        if (m > 0 && m <= value && value % m == 0)
            return i;
    }
    return 0;
}

QString AppNumericLimitFieldModel::textFor(qint64 value, int unit) const
{
    if (value <= 0)
        return m_allowZero && m_showZeroAsText ? QStringLiteral("0") : QString();
    const qint64 m = m_units.isEmpty() ? 1 : m_units.at(std::clamp(unit, 0, int(m_units.size()) - 1)).multiplier;
    const qint64 count = value / m;
    return count == 0 ? QString() : QString::number(count);
}

std::optional<qint64> AppNumericLimitFieldModel::readText() const
{
    bool ok = false;
    const qint64 n = m_text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

qint64 AppNumericLimitFieldModel::numberShown() const
{
    if (const auto n = readText())
        return *n;
    return m_value < 1 ? 0 : m_value / activeMultiplier();
}

qint64 AppNumericLimitFieldModel::clampToRange(qint64 value) const
{
    return std::min(std::max(value, m_min), std::max(m_min, m_max));
}

bool AppNumericLimitFieldModel::showsClearButton(double width) const
{
    const double w = std::isfinite(width) ? width : kUnboundedWidth;
    return m_allowZero && !m_showZeroAsText && m_value > 0 && m_enabled && w >= (m_units.size() >= 2 ? 248 : 196);
}

bool AppNumericLimitFieldModel::showsStepper(double width) const
{
    const double w = std::isfinite(width) ? width : kUnboundedWidth;
    const double from = (m_units.size() >= 2 ? 276 : 228) - (m_presets.isEmpty() ? 28 : 0);
    return w >= from;
}

// ---- User actions.

QString AppNumericLimitFieldModel::textEdited(const QString &text)
{
    if (!m_enabled)
        return m_text;
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    digits.truncate(maxDigits());
    if (digits != text)
        emit textReplaced();
    if (digits != m_text) {
        m_text = digits;
        emit stateChanged();
    }

    const qint64 m = activeMultiplier();
    const std::optional<qint64> number = readText();
    if (digits.isEmpty() || number == 0) {
        if (m_allowZero) {
            clearError();
            report(0);
        } else {
            setError({ErrorKind::Range, unitMinimum(m), unitMaximum(m)});
        }
        return m_text;
    }
    if (!number) // more digits than a 64-bit number holds: no value until the commit
        return m_text;
    const qint64 base = saturatingMul(*number, m);
    if (base < m_min) {
        setError({ErrorKind::Range, unitMinimum(m), unitMaximum(m)});
    } else if (base > m_max) {
        setError({ErrorKind::Max, std::max<qint64>(1, m_max / m), 0});
        report(m_max);
    } else {
        clearError();
        report(base);
    }
    return m_text;
}

double AppNumericLimitFieldModel::commit()
{
    const QString trimmed = m_text.trimmed();
    const std::optional<qint64> number = readText();
    qint64 committed = m_value;
    if (trimmed.isEmpty() || (number == 0 && m_allowZero)) {
        clearError();
        if (m_allowZero) {
            committed = 0;
            if (m_value != 0)
                report(0);
            setText(textFor(0, m_unitIndex));
        } else {
            committed = clampToRange(m_value);
            m_unitIndex = bestUnit(committed, m_unitIndex);
            setText(textFor(committed, m_unitIndex));
            if (committed != m_value)
                report(committed);
        }
    } else if (!number) {
        clearError();
        m_unitIndex = bestUnit(m_value, m_unitIndex);
        setText(textFor(m_value, m_unitIndex));
    } else {
        committed = clampToRange(saturatingMul(*number, activeMultiplier()));
        clearError();
        if (committed != m_value)
            report(committed);
        m_unitIndex = bestUnit(committed, m_unitIndex);
        setText(textFor(committed, m_unitIndex));
    }
    notify();
    return double(committed);
}

void AppNumericLimitFieldModel::submit()
{
    const QString entered = m_text;
    commit();
    emit submitted(entered);
}

void AppNumericLimitFieldModel::stepBy(int units)
{
    if (!m_enabled)
        return;
    const qint64 m = activeMultiplier();
    const qint64 lo = unitMinimum(m);
    const qint64 hi = unitMaximum(m);
    const qint64 c = numberShown();
    const qint64 d = units;
    qint64 target = 0;
    if (d < 1) {
        const qint64 next = saturatingAdd(c, d);
        target = next < lo ? (m_allowZero ? 0 : lo) : std::clamp(next, lo, hi);
    } else {
        target = c > 0 ? std::clamp(saturatingAdd(c, d), lo, hi) : std::min(std::max(d, lo), hi);
    }
    const qint64 next = target == 0 ? 0 : clampToRange(saturatingMul(target, m));
    if (next == m_value && !hasError())
        return;
    AppHaptics::lightImpact();
    clearError();
    setText(textFor(next, m_unitIndex));
    report(next);
}

bool AppNumericLimitFieldModel::arrowKey(bool up, bool shift)
{
    if (!m_enabled)
        return false;
    int step = 1;
    if (shift)
        step = unitMaximum(activeMultiplier()) < 1000 ? kShiftStepSmall : kShiftStepLarge;
    stepBy(up ? step : -step);
    return true;
}

void AppNumericLimitFieldModel::resetToZero()
{
    if (!m_enabled || !m_allowZero)
        return;
    AppHaptics::selection();
    clearError();
    setText(textFor(0, m_unitIndex));
    report(0);
}

bool AppNumericLimitFieldModel::openUnitPicker()
{
    if (!m_enabled || m_units.size() < 2)
        return false;
    setFocused(false);
    m_unitPickerOpen = true;
    emit stateChanged();
    return true;
}

void AppNumericLimitFieldModel::closeUnitPicker(int index)
{
    m_unitPickerOpen = false;
    if (index < 0 || index >= m_units.size() || index == m_unitIndex) {
        emit stateChanged();
        return;
    }
    AppHaptics::selection();
    const std::optional<qint64> number = readText();
    m_unitIndex = index;
    m_error = {};
    emit stateChanged();
    if (!number || *number < 1) {
        if (m_allowZero)
            report(0);
        return;
    }
    const qint64 m = activeMultiplier();
    const qint64 count = std::clamp(*number, unitMinimum(m), unitMaximum(m));
    setText(QString::number(count));
    report(clampToRange(saturatingMul(count, m)));
}

bool AppNumericLimitFieldModel::openPresets()
{
    if (!m_enabled || m_presets.isEmpty())
        return false;
    setFocused(false);
    m_presetsOpen = true;
    emit stateChanged();
    return true;
}

void AppNumericLimitFieldModel::closePresets(const QVariant &value)
{
    m_presetsOpen = false;
    emit stateChanged();
    if (!value.isValid() || value.isNull())
        return;
    if (value.metaType() == QMetaType::fromType<double>() || value.metaType() == QMetaType::fromType<float>()) {
        choosePresetValue(fromNumber(value.toDouble()));
        return;
    }
    bool ok = false;
    const qint64 v = value.toLongLong(&ok);
    if (ok)
        choosePresetValue(v);
}

void AppNumericLimitFieldModel::choosePresetValue(qint64 value)
{
    const qint64 next = value == 0 && m_allowZero ? 0 : clampToRange(value);
    clearError();
    m_unitIndex = bestUnit(next, m_unitIndex);
    setText(textFor(next, m_unitIndex));
    emit stateChanged();
    report(next);
}
