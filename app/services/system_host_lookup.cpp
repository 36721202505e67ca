#include "services/system_host_lookup.h"

#include <QHostInfo>

SystemHostLookup::SystemHostLookup() = default;
SystemHostLookup::~SystemHostLookup() = default;

int SystemHostLookup::lookup(const QString &host, Done done)
{
    return QHostInfo::lookupHost(host, &m_context, [done = std::move(done)](const QHostInfo &info) {
        Result result;
        result.ok = info.error() == QHostInfo::NoError;
        if (result.ok)
            result.addresses = info.addresses();
        else
            result.error = info.errorString();
        done(result);
    });
}

void SystemHostLookup::abort(int id)
{
    QHostInfo::abortHostLookup(id);
}
