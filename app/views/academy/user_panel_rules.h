#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The dock's sizes by window class and its labels.
class KORVEL_APP_EXPORT UserPanelRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static int buttonSize(bool isMobile) { return isMobile ? 44 : 36; }
    Q_INVOKABLE static int iconSize(bool isMobile) { return isMobile ? 20 : 18; }
    Q_INVOKABLE static int gap(bool isMobile) { return isMobile ? 8 : 6; }
    // The effective name, " (@", the username and ")".
    Q_INVOKABLE static QString avatarLabel(const QString &effectiveName, const QString &username);
    // "Emerald wallet: " and the balance with a comma every three digits; a balance that is not
    // a whole number reads as 0.
    Q_INVOKABLE QString walletLabel(const QString &emeralds) const;
    static QString walletBalance(qint64 emeralds);
};
