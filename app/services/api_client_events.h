#pragma once

#include "korvel_app_export.h"

#include <QObject>

// The REST client's broadcast events; the connectivity views listen to them.
class KORVEL_APP_EXPORT ApiClientEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // An action that needs the network was refused by ApiClient::requireOnline.
    void offlineActionBlocked();
};
