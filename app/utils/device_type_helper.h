#pragma once

#include "config/app_icon_data.h"
#include "korvel_app_export.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;

// The kind of a device a session runs on: "phone", "tablet", "pc", or "" when unknown, with its
// icon and tooltip.
class KORVEL_APP_EXPORT DeviceTypeHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // This device's kind: always "pc" here.
    static QCoro::Task<QString> init();
    static QString normalize(const QString &text);
    // The bold phone, tablet or desktop-computer glyph (the last for anything unknown).
    static AppIconData icon(const QString &text);
    static QString tooltip(const QString &text, const AppLocalizations &l10n);

    Q_INVOKABLE QString normalized(const QString &text) const { return normalize(text); }
    Q_INVOKABLE AppIconData getIcon(const QString &text) const { return icon(text); }
    // In the current language.
    Q_INVOKABLE QString getTooltip(const QString &text) const;
};
