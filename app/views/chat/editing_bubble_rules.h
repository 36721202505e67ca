#pragma once

#include "korvel_app_export.h"
#include "services/connectivity_status.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The inline editor's keys and its connection: Enter saves only on a desktop layout, online,
// with no input-method composition and no modifier; everything else leaves Enter to the field
// (a new line). Escape always cancels.
class KORVEL_APP_EXPORT EditingBubbleRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Follows the connection: neither offline nor with the server down.
    Q_PROPERTY(bool online READ online NOTIFY onlineChanged)

public:
    explicit EditingBubbleRules(QObject *parent = nullptr);

    static bool isOnline(ConnectivityStatus status)
    {
        return status != ConnectivityStatus::offline && status != ConnectivityStatus::serverDown;
    }
    Q_INVOKABLE static bool enterSaves(bool phone, bool online, bool composing, int modifiers);
    Q_INVOKABLE static bool escapeCancels(int modifiers);

    bool online() const { return m_online; }

signals:
    void onlineChanged();

private:
    bool m_online = true;
};
