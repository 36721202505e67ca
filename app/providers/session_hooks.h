#pragma once

#include "models/user.h"
#include "services/realtime_notification_inbox.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class WebSocketService;

// What the session store asks of per-account services that live in other subsystems (block
// list, academy media, recent media, shop, partners, notifications, presence, push). Each hook
// is optional: an empty one does nothing, so the store works before those services exist.
struct SessionHooks {
    // Where the session's socket hands the notices it is pushed; none: they are only emitted.
    std::shared_ptr<RealtimeNotificationInbox> socketInbox;
    // Once, at construction: services that listen on the session's socket.
    std::function<void(WebSocketService &socket)> bindSocket;
    // The loaded user (or none): bind the account's services to it.
    std::function<void(const std::optional<User> &user)> bindAccount;
    // The user record changed by a socket event: merge the account's recent media.
    std::function<void(const User &user)> userMerged;
    // A non-seamless READY: flush recent media and refresh the block list.
    std::function<void()> ready;
    // FRIEND_REMOVE: refresh the block list.
    std::function<void()> friendRemoved;
    // After a user is adopted: notification delivery mode, push token, main window.
    std::function<void()> userAdopted;
    // The teardown of the per-account services before the socket is disconnected, and after it.
    std::function<void()> resetBeforeSocket;
    std::function<void()> resetAfterSocket;

    // The automatic presence service's effective display status while it is active, else none.
    std::function<std::optional<QString>()> autoPresenceStatus;
    // The account's own status as another device or the server reports it.
    std::function<void(const QString &status, const QString &manualStatus, bool isAuto)> syncRemoteSelfStatus;
};
