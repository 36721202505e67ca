#pragma once

#include "korvel_app_export.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AppColors;
class AuthProvider;

// The status picker's texts and actions: theme display names, the appearance row's subtitle
// and pill, the quick brightness switch through the theme store, and the status choice handed
// to the automatic presence service.
class KORVEL_APP_EXPORT StatusPickerHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The four status ids, in the picker's order.
    Q_INVOKABLE static QStringList statusIds();
    // The name every language shows for a stored theme name ("emeraldDark" gives "Emerald").
    Q_INVOKABLE static QString themeDisplayName(const QString &themeName);
    // The name, followed by " · " and "Auto" while the theme follows the system.
    Q_INVOKABLE QString themeSubtitle(const QString &themeName, bool followsSystem) const;
    // The pill names the brightness a tap switches to: "Light" while a dark theme is in use.
    Q_INVOKABLE QString pillText(const QString &themeName) const;
    Q_INVOKABLE QString statusTitle(const QString &status) const;
    Q_INVOKABLE QString statusDescription(const QString &status) const;

    // A status tile's fill (transparent at rest) and its title's colour, on the picker's card.
    struct TileColors {
        QColor fill;
        QColor title;
    };
    static TileColors tileColors(const AppColors &colors, bool selected, bool hovered);
    // The same in the current theme; `themeName` only makes the binding follow a theme switch.
    Q_INVOKABLE QColor tileFill(bool selected, bool hovered, const QString &themeName) const;
    Q_INVOKABLE QColor tileTitle(bool selected, bool hovered, const QString &themeName) const;

    // Switches to the remembered theme of the other brightness and sends it to the account;
    // then tells the sign-in store the new theme's name (when one is given).
    Q_INVOKABLE void toggleBrightness(QObject *authProvider) const;
    // The manual status through the automatic presence service (which announces and stores it).
    Q_INVOKABLE static void setManualStatus(const QString &status);
};
