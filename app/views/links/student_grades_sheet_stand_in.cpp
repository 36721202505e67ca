#include "views/links/student_grades_sheet_stand_in.h"

QStringList &StudentGradesSheetStandIn::calls()
{
    static QStringList recorded;
    return recorded;
}

void StudentGradesSheetStandIn::show(QObject *, qint64 academyId, qint64 userId, std::optional<qint64> groupId)
{
    calls().append(QStringLiteral("grades %1 user %2 group %3").arg(academyId).arg(userId).arg(groupId ? QString::number(*groupId) : QStringLiteral("-")));
}
