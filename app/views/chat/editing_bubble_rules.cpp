#include "views/chat/editing_bubble_rules.h"

#include "services/connectivity_service.h"

namespace {
constexpr int kEditModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
}

EditingBubbleRules::EditingBubbleRules(QObject *parent)
    : QObject(parent)
{
    ConnectivityService &service = ConnectivityService::instance();
    m_online = isOnline(service.status());
    connect(&service, &ConnectivityService::changed, this, [this, &service] {
        const bool online = isOnline(service.status());
        if (online != m_online) {
            m_online = online;
            emit onlineChanged();
        }
    });
}

bool EditingBubbleRules::enterSaves(bool phone, bool online, bool composing, int modifiers)
{
    return !phone && online && !composing && (modifiers & kEditModifiers) == 0;
}

bool EditingBubbleRules::escapeCancels(int modifiers)
{
    return (modifiers & kEditModifiers) == 0;
}
