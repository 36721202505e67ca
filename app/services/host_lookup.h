#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <functional>

// Name look-ups with cancellation.
class HostLookup {
public:
    struct Result {
        bool ok = false; // false: the look-up failed (error says why)
        QList<QHostAddress> addresses;
        QString error;
    };
    using Done = std::function<void(const Result &result)>;

    virtual ~HostLookup() = default;
    // done runs once, unless the look-up is aborted or the lookup object destroyed first.
    virtual int lookup(const QString &host, Done done) = 0;
    virtual void abort(int id) = 0;
};
