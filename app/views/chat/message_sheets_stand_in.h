#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Opens the report dialog a message bubble leads to. Until that dialog lands it only records
// each call.
class KORVEL_APP_EXPORT MessageSheetsStandIn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Each call as a map: "sheet" ("report") and "messageId".
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)

public:
    using QObject::QObject;

    // The report names no reporter: the server takes it from the session.
    Q_INVOKABLE void showReport(QQuickItem *context, const QVariant &message);
    Q_INVOKABLE void clearCalls();

    QVariantList calls() const { return m_calls; }

signals:
    void callsChanged();

private:
    QVariantList m_calls;
};
