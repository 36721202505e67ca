#include "views/links/group_details_sheet_stand_in.h"

QStringList &GroupDetailsSheetStandIn::calls()
{
    static QStringList recorded;
    return recorded;
}

void GroupDetailsSheetStandIn::show(QObject *, qint64 groupId, const QString &initialInviteCode)
{
    calls().append(QStringLiteral("group %1 ").arg(groupId) + initialInviteCode);
}
