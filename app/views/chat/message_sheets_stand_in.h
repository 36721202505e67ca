#pragma once

#include "korvel_app_export.h"

#include <QJSValue>
#include <QObject>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Opens the sheets a message bubble leads to: the reaction emoji picker, the reaction details
// sheet and the report dialog. Until those views land it only records each call and closes the
// picker at once without a choice.
class KORVEL_APP_EXPORT MessageSheetsStandIn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Each call as a map: "sheet" ("picker", "details" or "report"), "emoji" for the details
    // sheet, "messageId" for the details and report.
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)

public:
    using QObject::QObject;

    // `onEmojiSelected(emoji)` for a choice, then `onClosed(result)` with the choice or undefined.
    Q_INVOKABLE void showEmojiPicker(QQuickItem *anchor, const QJSValue &onEmojiSelected, const QJSValue &onClosed);
    // An empty emoji opens the "All" tab.
    Q_INVOKABLE void showDetails(QQuickItem *context, const QVariant &message, const QString &initialEmoji);
    // The report names no reporter: the server takes it from the session.
    Q_INVOKABLE void showReport(QQuickItem *context, const QVariant &message);
    Q_INVOKABLE void clearCalls();

    QVariantList calls() const { return m_calls; }

signals:
    void callsChanged();

private:
    QVariantList m_calls;
};
