#pragma once

#include "korvel_app_export.h"
#include "services/host_lookup.h"

#include <QObject>

// QHostInfo look-ups, answered on the calling thread's loop.
class KORVEL_APP_EXPORT SystemHostLookup final : public HostLookup {
public:
    SystemHostLookup();
    ~SystemHostLookup() override;

    int lookup(const QString &host, Done done) override;
    void abort(int id) override;

private:
    QObject m_context; // its destruction drops answers still on their way
};
