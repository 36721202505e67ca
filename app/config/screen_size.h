#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The responsive classes of a window: mobile below 650 wide (or below 960 wide and 450 high),
// desktop from 1100 wide, tablet between; short below 520 high.
class ScreenSize : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Class { Mobile, Tablet, Desktop };
    Q_ENUM(Class)

    explicit ScreenSize(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static Class classify(double width, double height)
    {
        if (width < 650 || (height < 450 && width < 960))
            return Mobile;
        return width >= 1100 ? Desktop : Tablet;
    }
    Q_INVOKABLE static bool isMobile(double width, double height) { return classify(width, height) == Mobile; }
    Q_INVOKABLE static bool isShortScreen(double height) { return height < 520; }
    // Modals open as bottom sheets only on narrow windows at least 520 high.
    Q_INVOKABLE static bool shouldUseBottomSheet(double width, double height)
    {
        return isMobile(width, height) && !isShortScreen(height);
    }
};
