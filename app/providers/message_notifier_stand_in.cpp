#include "providers/message_notifier_stand_in.h"

#include <QDebug>

namespace {
MessageNotifier *g_messageNotifier = nullptr;
} // namespace

void MessageNotifierStandIn::notifyMessage(const ChannelMessageNotice &notice)
{
    qDebug() << "[MessageNotifierStandIn] notice" << notice.type << "for message" << notice.messageId;
    notices.append(notice);
}

MessageNotifier &MessageNotifier::current()
{
    static MessageNotifierStandIn fallback;
    return g_messageNotifier ? *g_messageNotifier : fallback;
}

void MessageNotifier::setCurrent(MessageNotifier *notifier)
{
    g_messageNotifier = notifier;
}
