#include "views/links/event_details_sheet_stand_in.h"

QStringList &EventDetailsSheetStandIn::calls()
{
    static QStringList recorded;
    return recorded;
}

void EventDetailsSheetStandIn::show(QObject *, qint64 eventId, bool canManage, bool scrollToFeedback, std::optional<qint64> initialSessionId, bool autoOpenFeedback)
{
    calls().append(QStringLiteral("event %1 manage %2 scroll %3 session %4 autoOpen %5").arg(eventId).arg(canManage).arg(scrollToFeedback).arg(initialSessionId ? QString::number(*initialSessionId) : QStringLiteral("-")).arg(autoOpenFeedback));
}
