#include "views/academy/sidebar_dialogs_stand_in.h"

namespace {
QStringList &recorded()
{
    static QStringList calls;
    return calls;
}

void record(const QString &call)
{
    recorded().append(call);
}
} // namespace

void SidebarDialogsStandIn::showChannelManager(const QString &academyId)
{
    record(QStringLiteral("AcademyChannelManagerDialog.show ") + academyId);
}

void SidebarDialogsStandIn::showCreateChannel(const QString &academyId, const QString &categoryId)
{
    record(QStringLiteral("CreateChannelDialog.show %1 %2").arg(academyId, categoryId.isEmpty() ? QStringLiteral("none") : categoryId));
}

void SidebarDialogsStandIn::showEditChannel(const QString &channelId)
{
    record(QStringLiteral("EditChannelDialog.show ") + channelId);
}

void SidebarDialogsStandIn::showCreateCategory(const QString &academyId)
{
    record(QStringLiteral("CreateCategoryDialog.show ") + academyId);
}

void SidebarDialogsStandIn::showEditCategory(const QString &categoryId, int initialTab)
{
    record(QStringLiteral("EditCategoryDialog.show %1 %2").arg(categoryId).arg(initialTab));
}

void SidebarDialogsStandIn::showGroupsBoard(const QString &academyId, bool canManage, bool canCreate)
{
    record(QStringLiteral("GroupsBoardView.showModal %1 %2 %3").arg(academyId).arg(canManage).arg(canCreate));
}

void SidebarDialogsStandIn::showGroupDetails(const QString &groupId, bool canManage)
{
    record(QStringLiteral("GroupDetailsSheet.show %1 %2").arg(groupId).arg(canManage));
}

void SidebarDialogsStandIn::showStudentGrades(const QString &academyId, const QString &userId)
{
    record(QStringLiteral("StudentGradesSheet.show %1 %2 false").arg(academyId, userId));
}

void SidebarDialogsStandIn::showReportAcademy(const QString &academyId)
{
    record(QStringLiteral("ReportDialog.showForAcademy ") + academyId);
}

void SidebarDialogsStandIn::academyAction(const QString &action, const QString &academyId, const QString &argument)
{
    record(QStringLiteral("HomeScreen.%1 %2").arg(action, academyId) + (argument.isEmpty() ? QString() : QLatin1Char(' ') + argument));
}

QStringList SidebarDialogsStandIn::calls()
{
    return recorded();
}

void SidebarDialogsStandIn::clearCalls()
{
    recorded().clear();
}
