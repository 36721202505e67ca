#include "views/links/open_assignment_by_id_stand_in.h"

QStringList &OpenAssignmentByIdStandIn::calls()
{
    static QStringList recorded;
    return recorded;
}

void OpenAssignmentByIdStandIn::openAssignmentById(QObject *, qint64 academyId, qint64 assignmentId, std::optional<qint64> replyId, std::optional<qint64> fallbackGroupId)
{
    calls().append(QStringLiteral("assignment %1/%2 reply %3 group %4").arg(academyId).arg(assignmentId).arg(replyId ? QString::number(*replyId) : QStringLiteral("-")).arg(fallbackGroupId ? QString::number(*fallbackGroupId) : QStringLiteral("-")));
}
