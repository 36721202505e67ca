#pragma once

#include "config/app_colors.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class AppPalette;

// The colours and texts the text, search, dropdown and numeric fields share: the fill by state,
// the label colour and the live length counter. Pure rules; QML reaches them as AppInputStyle.
class AppInputStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum CounterLevel { CounterNormal, CounterWarning, CounterFull };
    Q_ENUM(CounterLevel)

    struct FillState {
        bool enabled = true;
        bool focused = false;
        bool hovered = false;
        bool hasError = false;
    };

    explicit AppInputStyle(QObject *parent = nullptr) : QObject(parent) {}

    // The fill of a field's box; `fill` is the caller's resting fill (none: the input background).
    static QColor fill(const AppColors &p, const std::optional<QColor> &fill, const FillState &state);
    // Counts of UTF-16 units: "n/max"; the warning starts at ceil(0.85 max), worked out in integers.
    static QString counterText(qint64 length, qint64 maxLength);
    static CounterLevel counterLevel(qint64 length, qint64 maxLength);
    static qint64 counterWarningFrom(qint64 maxLength);
    static QColor labelColor(const AppColors &p, bool hasError, bool focused);

    // QML forms; `fill` may be undefined or null.
    Q_INVOKABLE QColor fill(AppPalette *palette, const QVariant &fill, bool enabled, bool focused, bool hovered,
                            bool hasError) const;
    Q_INVOKABLE QString counter(int length, int maxLength) const { return counterText(length, maxLength); }
    Q_INVOKABLE int counterLevelOf(int length, int maxLength) const { return counterLevel(length, maxLength); }
    // The counter's colour, or undefined while the count is below the warning.
    Q_INVOKABLE QVariant counterColor(AppPalette *palette, int length, int maxLength) const;
    Q_INVOKABLE QColor labelColorOf(AppPalette *palette, bool hasError, bool focused) const;
    // The interface font with letter spacing in pixels (QML's font group rebinds as a whole).
    Q_INVOKABLE QFont spacedFont(double pixelSize, int weight, double letterSpacing) const;
};
