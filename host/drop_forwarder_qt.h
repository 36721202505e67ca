#pragma once

#include "drop_pacer.h"

#include <QObject>
#include <functional>

// Watches a window's drag and drop events and sends the paced drop events of DropPacer.
// Drags without local files are refused.
class DropForwarderQt : public QObject {
    Q_OBJECT
public:
    using Send = std::function<void(const ChannelValue &event)>;
    using Clock = std::function<std::uint64_t()>; // milliseconds, monotonic

    DropForwarderQt(Send send, Clock clock, QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Send m_send;
    Clock m_clock;
    DropPacer m_pacer;
};
