#include "views/chat/message_highlight.h"

MessageHighlight::MessageHighlight(QObject *parent) : QObject(parent) {}

MessageHighlight::~MessageHighlight()
{
    stopTimer();
}

void MessageHighlight::trigger(qint64 messageId)
{
    stopTimer();
    m_messageId = messageId;
    emit changed();
    m_timer = &AppTimer::current();
    m_timerId = m_timer->schedule(durationMs, [this] {
        m_timerId = 0;
        m_timer = nullptr;
        m_messageId.reset();
        emit changed();
    });
}

void MessageHighlight::cancel()
{
    stopTimer();
    if (m_messageId) {
        m_messageId.reset();
        emit changed();
    }
}

void MessageHighlight::stopTimer()
{
    if (m_timer && m_timerId)
        m_timer->cancel(m_timerId);
    m_timer = nullptr;
    m_timerId = 0;
}
