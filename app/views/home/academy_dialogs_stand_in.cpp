#include "views/home/academy_dialogs_stand_in.h"

namespace {
QString yes(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

QStringList &AcademyDialogsStandIn::calls()
{
    static QStringList recorded;
    return recorded;
}

#define KORVEL_LAST(Type, name)                                                                                                  \
    AcademyDialogsStandIn::Type &AcademyDialogsStandIn::name()                                                                   \
    {                                                                                                                            \
        static Type value;                                                                                                       \
        return value;                                                                                                            \
    }
KORVEL_LAST(Onboarding, lastOnboarding)
KORVEL_LAST(Settings, lastSettings)
KORVEL_LAST(JoinChannel, lastJoinChannel)
KORVEL_LAST(OpenChannel, lastOpenChannel)
KORVEL_LAST(Members, lastMembers)
KORVEL_LAST(Info, lastInfo)
#undef KORVEL_LAST

std::function<void(const Academy &)> &AcademyDialogsStandIn::lastCreated()
{
    static std::function<void(const Academy &)> value;
    return value;
}

void AcademyDialogsStandIn::showOnboarding(qint64 academyId, Onboarding callbacks)
{
    calls().append(QStringLiteral("AcademyOnboardingModal %1 settings=%2").arg(academyId).arg(yes(bool(callbacks.onOpenSettings))));
    lastOnboarding() = std::move(callbacks);
}

void AcademyDialogsStandIn::showSettings(qint64 academyId, bool openOnboarding, bool openTeaching, Settings callbacks)
{
    calls().append(QStringLiteral("AcademySettingsScreen %1 onboarding=%2 teaching=%3").arg(academyId).arg(yes(openOnboarding), yes(openTeaching)));
    lastSettings() = std::move(callbacks);
}

void AcademyDialogsStandIn::showEventBoard(qint64 academyId, bool isOwner, qint64 permissions, JoinChannel join)
{
    calls().append(QStringLiteral("EventBoardView %1 owner=%2 permissions=%3").arg(academyId).arg(yes(isOwner)).arg(permissions));
    lastJoinChannel() = std::move(join);
}

void AcademyDialogsStandIn::showEventDetails(qint64 academyId, qint64 eventId, bool canManage, JoinChannel join)
{
    calls().append(QStringLiteral("EventDetailsSheet %1 event=%2 manage=%3").arg(academyId).arg(eventId).arg(yes(canManage)));
    lastJoinChannel() = std::move(join);
}

void AcademyDialogsStandIn::showGroupsBoard(qint64 academyId, bool canManage, bool canCreate, OpenChannel open)
{
    calls().append(QStringLiteral("GroupsBoardView %1 manage=%2 create=%3").arg(academyId).arg(yes(canManage), yes(canCreate)));
    lastOpenChannel() = std::move(open);
}

void AcademyDialogsStandIn::showGroupDetails(qint64 academyId, qint64 groupId, bool canManage, OpenChannel open)
{
    calls().append(QStringLiteral("GroupDetailsSheet %1 group=%2 manage=%3").arg(academyId).arg(groupId).arg(yes(canManage)));
    lastOpenChannel() = std::move(open);
}

void AcademyDialogsStandIn::showInvite(qint64 academyId, const QString &academyName)
{
    calls().append(QStringLiteral("InviteDialog %1 %2").arg(academyId).arg(academyName));
}

void AcademyDialogsStandIn::showMembers(qint64 academyId, Members callbacks)
{
    calls().append(QStringLiteral("AcademyMembersDialog %1").arg(academyId));
    lastMembers() = std::move(callbacks);
}

void AcademyDialogsStandIn::showInfo(qint64 academyId, Info callbacks)
{
    calls().append(QStringLiteral("AcademyPreviewSheet %1 settings=%2").arg(academyId).arg(yes(bool(callbacks.settings))));
    lastInfo() = std::move(callbacks);
}

void AcademyDialogsStandIn::showCreateAcademy(std::function<void(const Academy &)> created)
{
    calls().append(QStringLiteral("CreateAcademyDialog"));
    lastCreated() = std::move(created);
}
