#pragma once

#include "providers/message_notifier.h"

#include <QList>

// Stands in for the desktop notification service until it lands: records every notice it is
// given and shows nothing.
class KORVEL_APP_EXPORT MessageNotifierStandIn final : public MessageNotifier {
public:
    void notifyMessage(const ChannelMessageNotice &notice) override;

    QList<ChannelMessageNotice> notices;
};
