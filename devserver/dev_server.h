#pragma once

#include "dev_router.h"
#include "sample_store.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QUrl>
#include <memory>

// The local stand-in for the backend: REST under /api/v1/ answered from sample data.
class DevServer {
public:
    explicit DevServer(const QString &dataDir);

    bool loadData(QString *error = nullptr) { return m_store.load(error); }
    // The port actually bound (0 on failure); port 0 picks a free one.
    quint16 listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    QUrl baseUrl() const;

    DevRouter &router() { return m_router; }
    const SampleStore &store() const { return m_store; }

private:
    SampleStore m_store;
    DevRouter m_router;
    QHttpServer m_http;
    QHostAddress m_address;
    quint16 m_port = 0;
};
