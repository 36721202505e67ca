#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QRectF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Where the status picker's popup card goes in a window, next to the control that opened it.
class KORVEL_APP_EXPORT StatusPickerPlacement : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr double kMargin = 12;
    static constexpr double kCardReach = 490;

    struct Window {
        double width = 0;
        double height = 0;
        double safeTop = 0;
        double keyboard = 0;
    };
    struct Result {
        double left = 0;
        double width = 0;
        bool opensDown = false;
        // The card's top edge when it opens downward, its bottom edge's distance from the
        // window's bottom otherwise.
        double top = 0;
        double bottom = 0;
        double maxHeight = 0;
        bool operator==(const Result &) const = default;
    };
    static Result place(const Window &window, const std::optional<QRectF> &anchor);

    // For views: an empty or invalid anchor means none. Keys: left, width, opensDown, top,
    // bottom, maxHeight.
    Q_INVOKABLE QVariantMap placement(double width, double height, const QRectF &anchor, double safeTop = 0,
                                      double keyboard = 0) const;
};
