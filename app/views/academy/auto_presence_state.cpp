#include "views/academy/auto_presence_state.h"

#include "services/auto_presence_service.h"

AutoPresenceState::AutoPresenceState(QObject *parent) : QObject(parent)
{
    connect(&AutoPresenceService::instance(), &AutoPresenceService::changed, this, &AutoPresenceState::changed);
}

QString AutoPresenceState::manualStatus() const
{
    return AutoPresenceService::instance().manualStatus();
}

QString AutoPresenceState::effectiveDisplayStatus() const
{
    return AutoPresenceService::instance().effectiveDisplayStatus();
}
