#pragma once

#include "korvel_app_export.h"

#include <QRectF>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One live drop zone as the service sees it. The zone supplies how to read its state; `order`
// is given at registration (later zones have larger values).
struct KORVEL_APP_EXPORT NativeFileDropZoneRegistration {
    std::function<bool()> isMounted;
    std::function<bool()> isEnabled;
    // Whether the zone's page is the topmost one (nothing modal covers it).
    std::function<bool()> isOnCurrentRoute;
    // The zone's rectangle in window coordinates; none while it has no laid-out box.
    std::function<std::optional<QRectF>()> globalRect;
    std::function<void(bool)> onHover;
    std::function<void(const QStringList &)> onDrop;
    int order = 0;

    bool isEligible() const;
};

// Files dragged onto the window arrive as drop events ({"type", "x", "y", "paths"}); the service
// keeps the zones on screen, lights the one under the pointer and hands a drop's files to it.
// The innermost (smallest) zone under the pointer wins, the newer one between equal sizes; with
// one eligible zone only, it takes every event. At drop time the zone is checked again: a zone
// no longer mounted, covered or disabled gets nothing.
class KORVEL_APP_EXPORT NativeFileDropService {
public:
    using Registration = std::shared_ptr<NativeFileDropZoneRegistration>;

    static NativeFileDropService &instance();

    void handleNativeDropEvent(const QVariant &event);
    void clearHover();

    // The zone's functions, with the next order; keep the handle to unregister.
    Registration registerZone(NativeFileDropZoneRegistration zone);
    // Forgets the zone; a hovered zone is not told.
    void unregisterZone(const Registration &registration);

    Registration hovered() const { return m_hovered; }
    int zoneCount() const { return int(m_registrations.size()); }

    Registration resolveTarget(std::optional<QPointF> point) const;

private:
    std::vector<Registration> m_registrations;
    int m_counter = 0;
    Registration m_hovered;
};
