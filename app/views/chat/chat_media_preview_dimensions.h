#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The preview sizes of pictures and videos in chat: at most 320 wide, 140 to 360 high, the
// picture's shape kept within the aspect range 0.45 to 2.4.
class KORVEL_APP_EXPORT ChatMediaPreviewDimensions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr double maxWidth = 320;
    static constexpr double minHeight = 140;
    static constexpr double maxHeight = 360;

    // 320 for an unbounded, empty or unknown width, else the smaller of the two.
    Q_INVOKABLE static double calculatePreviewWidth(double availableWidth);
    // width x 0.65625 held within 160 and 210.
    Q_INVOKABLE static double calculateImageHeight(double width);
    static QSizeF calculateMediaSize(std::optional<qint64> height, std::optional<qint64> width, double availableWidth);
    // For views: dimensions of 0 or less count as unknown.
    Q_INVOKABLE static QSizeF mediaSize(double height, double width, double availableWidth);
};
