#pragma once

#include "config/screen_size.h"
#include "korvel_app_export.h"

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

// The screen size tests of a view, from the size of the window the view is shown in (not of
// the space the view is given): `ResponsiveContext.isMobile` and its siblings in any item.
class KORVEL_APP_EXPORT ResponsiveContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An attached property")
    QML_ATTACHED(ResponsiveContext)
    Q_PROPERTY(double windowWidth READ windowWidth NOTIFY changed)
    Q_PROPERTY(double windowHeight READ windowHeight NOTIFY changed)
    Q_PROPERTY(ScreenSize::Class screenSize READ screenSize NOTIFY changed)
    Q_PROPERTY(bool isMobile READ isMobile NOTIFY changed)
    Q_PROPERTY(bool isMobileOrTablet READ isMobileOrTablet NOTIFY changed)
    Q_PROPERTY(bool isShortScreen READ isShortScreen NOTIFY changed)
    Q_PROPERTY(bool shouldUseBottomSheet READ shouldUseBottomSheet NOTIFY changed)

public:
    explicit ResponsiveContext(QObject *attachee = nullptr);
    static ResponsiveContext *qmlAttachedProperties(QObject *attachee) { return new ResponsiveContext(attachee); }

    // The class of the space a builder is given; a dimension the box leaves open (not a
    // finite positive number) is the window's.
    Q_INVOKABLE static ScreenSize::Class boxClass(double boxWidth, double boxHeight, double windowWidth, double windowHeight);
    static bool isMobileOrTablet(ScreenSize::Class size) { return size != ScreenSize::Desktop; }

    double windowWidth() const { return m_window ? m_window->width() : 0; }
    double windowHeight() const { return m_window ? m_window->height() : 0; }
    ScreenSize::Class screenSize() const { return ScreenSize::classify(windowWidth(), windowHeight()); }
    bool isMobile() const { return screenSize() == ScreenSize::Mobile; }
    bool isMobileOrTablet() const { return isMobileOrTablet(screenSize()); }
    bool isShortScreen() const { return ScreenSize::isShortScreen(windowHeight()); }
    bool shouldUseBottomSheet() const { return ScreenSize::shouldUseBottomSheet(windowWidth(), windowHeight()); }

signals:
    void changed();

private:
    void setWindow(QWindow *window);

    QPointer<QWindow> m_window;
    QMetaObject::Connection m_widthConnection;
    QMetaObject::Connection m_heightConnection;
};
