#pragma once

#include "dev_options.h"
#include "fault_plan.h"
#include "token_registry.h"
#include "user_profile.h"

#include <QDateTime>

// What the route groups share: the options, the credentials, the faults (test mode only) and
// the sample user.
struct DevContext {
    const DevServerOptions &options;
    TokenRegistry &tokens;
    FaultPlan *faults; // null outside test mode
    UserProfile &profile;

    QDateTime now() const { return options.clock(); }
    bool takeFault(FaultPlan::Kind kind, const QString &path = QString()) const
    {
        return faults && faults->take(kind, path).has_value();
    }
    std::optional<FaultPlan::Fault> fault(FaultPlan::Kind kind, const QString &path = QString()) const
    {
        return faults ? faults->take(kind, path) : std::nullopt;
    }
};
