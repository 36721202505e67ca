#pragma once

#include "korvel_app_export.h"
#include "models/academy.h"
#include "models/member.h"

#include <QStringList>
#include <functional>
#include <optional>

// Stands in for the academy dialogs the main window opens until their issues land: the
// onboarding guide, the settings page, the event board and event sheet, the invite dialog, the
// member list, the academy preview sheet, the create dialog and the group board and sheet.
// Each opening is recorded as "<Dialog> <academy id>[ <arguments>]"; its callbacks are kept for
// tests to press.
class KORVEL_APP_EXPORT AcademyDialogsStandIn {
public:
    using Id = std::optional<qint64>;
    struct Onboarding {
        std::function<void()> onOpenSettings; // empty for users who may not manage the academy
        std::function<void(Id channelId, Id categoryId, QString fallbackKind)> onOpenChannel;
        std::function<void(Id channelId)> onJoinVoiceChannel;
        std::function<void(Id eventId)> onOpenEvents;
        std::function<void(Id groupId)> onOpenGroups;
    };
    struct Settings {
        std::function<void()> afterSave;
        std::function<void()> afterDelete;
        std::function<void(qint64 channelId)> openChannel;
    };
    struct Members {
        std::function<void(const Member &)> profile;
        std::function<void(const Member &)> message;
        std::function<void(const Member &)> startCall;
        std::function<void(const Academy &)> openAcademy;
        std::function<void()> ownProfile;
    };
    struct Info {
        std::function<void(const Academy &)> joinedOrOpen;
        std::function<void()> members;
        std::function<void()> invite;
        std::function<void()> settings; // empty without the settings right
    };
    // The event board's and the event sheet's own Join of a call channel.
    using JoinChannel = std::function<void(qint64 channelId)>;
    using OpenChannel = std::function<void(qint64 channelId)>;

    static void showOnboarding(qint64 academyId, Onboarding callbacks);
    static void showSettings(qint64 academyId, bool openOnboarding, bool openTeaching, Settings callbacks);
    static void showEventBoard(qint64 academyId, bool isOwner, qint64 permissions, JoinChannel join);
    static void showEventDetails(qint64 academyId, qint64 eventId, bool canManage, JoinChannel join);
    static void showGroupsBoard(qint64 academyId, bool canManage, bool canCreate, OpenChannel open);
    static void showGroupDetails(qint64 academyId, qint64 groupId, bool canManage, OpenChannel open);
    static void showInvite(qint64 academyId, const QString &academyName);
    static void showMembers(qint64 academyId, Members callbacks);
    static void showInfo(qint64 academyId, Info callbacks);
    static void showCreateAcademy(std::function<void(const Academy &)> created);

    static QStringList &calls();
    static Onboarding &lastOnboarding();
    static Settings &lastSettings();
    static JoinChannel &lastJoinChannel();
    static OpenChannel &lastOpenChannel();
    static Members &lastMembers();
    static Info &lastInfo();
    static std::function<void(const Academy &)> &lastCreated();
};
