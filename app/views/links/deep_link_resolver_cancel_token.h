#pragma once

#include "korvel_app_export.h"

#include <functional>

// Cancels one link's resolution: the main window holds one per link it handles and cancels it
// when another link arrives or the window closes. At most one handler is attached.
class KORVEL_APP_EXPORT DeepLinkResolverCancelToken {
public:
    using Owner = const void *;

    bool isCancelled() const { return m_cancelled; }
    // Once: marks the token and calls the attached handler, taken off the token first.
    void cancel();
    // A cancelled token calls the handler at once; otherwise it replaces any earlier one.
    void attach(Owner owner, std::function<void()> handler);
    // Forgets the attached handler when it is this owner's.
    void detach(Owner owner);

private:
    bool m_cancelled = false;
    Owner m_owner = nullptr;
    std::function<void()> m_handler;
};
