#pragma once

#include <QObject>
#include <QPointer>

// Points `field` at `store` and follows it: `onChange` runs on each of its changes and once
// after it is gone. False when `field` already held `store` (nothing was done).
template <typename Owner, typename Store>
bool followStore(Owner *owner, QPointer<Store> &field, Store *store, void (Owner::*onChange)())
{
    if (field == store)
        return false;
    if (field)
        QObject::disconnect(field, nullptr, owner, nullptr);
    field = store;
    if (store) {
        QObject::connect(store, &Store::changed, owner, onChange);
        QObject::connect(store, &QObject::destroyed, owner, onChange, Qt::QueuedConnection);
    }
    return true;
}
