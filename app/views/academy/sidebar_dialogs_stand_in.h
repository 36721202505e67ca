#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Stands in for the dialogs and sheets the channel sidebar opens before their own work lands:
// AcademyChannelManagerDialog.show, the channel and category dialogs (CreateChannelDialog,
// EditChannelDialog, CreateCategoryDialog, EditCategoryDialog), GroupsBoardView.showModal,
// GroupDetailsSheet.show, StudentGradesSheet.show and ReportDialog.showForAcademy. Each call is
// recorded as "<Name>.<operation>" followed by its arguments and does nothing else. The report
// names no reporter: the server takes it from the session.
class KORVEL_APP_EXPORT SidebarDialogsStandIn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void showChannelManager(const QString &academyId);
    Q_INVOKABLE static void showCreateChannel(const QString &academyId, const QString &categoryId);
    Q_INVOKABLE static void showEditChannel(const QString &channelId);
    Q_INVOKABLE static void showCreateCategory(const QString &academyId);
    Q_INVOKABLE static void showEditCategory(const QString &categoryId, int initialTab = 0);
    Q_INVOKABLE static void showGroupsBoard(const QString &academyId, bool canManage, bool canCreate);
    Q_INVOKABLE static void showGroupDetails(const QString &groupId, bool canManage);
    Q_INVOKABLE static void showStudentGrades(const QString &academyId, const QString &userId);
    Q_INVOKABLE static void showReportAcademy(const QString &academyId);
    // The main window's academy actions until they land ("HomeScreen.<action> <academy id>"):
    // settings, leave, invite, members, info, shop, events, onboarding, searchMessages.
    Q_INVOKABLE static void academyAction(const QString &action, const QString &academyId, const QString &argument = QString());

    Q_INVOKABLE static QStringList calls();
    Q_INVOKABLE static void clearCalls();
};
