#include "views/chat/leftward_drag_rule.h"

#include <cmath>

bool LeftwardDragRule::keepsTracking(double dx, double dy, double accumulated)
{
    const bool mostlyVertical = std::abs(dy) > 6 && std::abs(dx) <= 1.5 * std::abs(dy);
    return !mostlyVertical && dx <= 4 && accumulated <= 4;
}

double LeftwardDragRule::slop(bool mouse, double deviceTouchSlop)
{
    if (mouse)
        return mouseSlop;
    return deviceTouchSlop > 0 ? deviceTouchSlop : defaultTouchSlop;
}

bool LeftwardDragRule::isFling(double vx, double vy, double offsetX, double minVelocity, double minDistance)
{
    return vx < -minVelocity && offsetX < -minDistance && std::abs(vx) > 1.5 * std::abs(vy);
}
