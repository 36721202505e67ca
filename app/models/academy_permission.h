#pragma once

#include <QtGlobal>

// The permission bits of roles, members and channels: one signed 64-bit value, sent in JSON as a
// plain number. Administrator grants every bit, including those above bit 31.
namespace AcademyPermission {

inline constexpr qint64 viewChannels = 0x1;
inline constexpr qint64 manageChannels = 0x2;
inline constexpr qint64 manageRoles = 0x4;
inline constexpr qint64 manageAcademy = 0x8;
inline constexpr qint64 kickMembers = 0x10;
inline constexpr qint64 banMembers = 0x20;
inline constexpr qint64 sendMessages = 0x40;
inline constexpr qint64 manageMessages = 0x80;
inline constexpr qint64 attachFiles = 0x100;
inline constexpr qint64 connectVoice = 0x200;
inline constexpr qint64 speakVoice = 0x400;
inline constexpr qint64 streamVideo = 0x800;
inline constexpr qint64 shareScreen = 0x1000;
inline constexpr qint64 moderateVoice13 = 0x2000;
inline constexpr qint64 moderateVoice14 = 0x4000;
inline constexpr qint64 moderateVoice15 = 0x8000;
inline constexpr qint64 createInvites = 0x10000;
inline constexpr qint64 teach17 = 0x20000;
inline constexpr qint64 teach18 = 0x40000;
inline constexpr qint64 manageAllEvents = 0x80000;
inline constexpr qint64 viewAuditLog = 0x100000;
inline constexpr qint64 manageAcademy21 = 0x200000;
inline constexpr qint64 unused22 = 0x400000; // only ever set as part of the administrator preset
inline constexpr qint64 joinFullRooms = 0x800000;
inline constexpr qint64 createChannels = 0x1000000;
inline constexpr qint64 hostStage25 = 0x2000000;
inline constexpr qint64 mentionRoles = 0x4000000;
inline constexpr qint64 sendAnnouncements = 0x8000000;
inline constexpr qint64 manageShop = 0x10000000;
inline constexpr qint64 hostQueue29 = 0x20000000;
inline constexpr qint64 hostQueue30 = 0x40000000;
inline constexpr qint64 administrator = 0x80000000LL;
inline constexpr qint64 manageGroups = 0x100000000LL;

// What a member holds without roles when the server sends no value of its own: the eight
// member-access bits.
inline constexpr qint64 defaultMember = viewChannels | sendMessages | attachFiles | connectVoice | speakVoice
    | streamVideo | shareScreen | createInvites;
static_assert(defaultMember == 0x11F41);

// Role editor items that set several bits together.
inline constexpr qint64 manageAcademyItem = manageAcademy | viewAuditLog | manageAcademy21;         // 0x300008
inline constexpr qint64 manageChannelsItem = manageChannels | createChannels;                      // 0x1000002
inline constexpr qint64 moderateVoiceItem = moderateVoice13 | moderateVoice14 | moderateVoice15 | joinFullRooms; // 0x80E000
inline constexpr qint64 teachAndHostItem = teach17 | teach18;                                      // 0x60000
inline constexpr qint64 hostStageQueueItem = hostStage25 | hostQueue29 | hostQueue30;              // 0x62000000

// Role editor presets.
inline constexpr qint64 presetBadgeOnly = 0;
inline constexpr qint64 presetTeacher = 0x6E877F41;
inline constexpr qint64 presetModerator = 0x16689FFF1LL;
inline constexpr qint64 presetAdministrator = 0x1FFFFFFFFLL; // every bit 0..32

// Composite masks tested with Channel::hasAnyPermission or Member::hasPermission (any bit passes).
inline constexpr qint64 forumModeration = administrator | manageMessages | manageChannels; // 0x80000082
inline constexpr qint64 stageModeration = administrator | hostStage25 | teach18 | moderateVoice15 | moderateVoice13
    | manageChannels;                                                                        // 0x8204A002
inline constexpr qint64 voiceTopic = administrator | teach18 | moderateVoice15 | moderateVoice13 | manageChannels; // 0x8004A002
inline constexpr qint64 queueModeration = administrator | hostQueue29 | manageChannels;          // 0xA0000002
inline constexpr qint64 queueHost = administrator | hostQueue30 | hostQueue29 | manageChannels; // 0xE0000002
// Holders of any of these bits are moderated by administrators and the owner only.
inline constexpr qint64 protectedFromModerators = manageRoles | manageAcademy | kickMembers | banMembers; // 0x3C
// Posting in an announcement channel without a channel value of its own.
inline constexpr qint64 announcementPosting = administrator | manageAcademy | manageChannels | manageMessages
    | sendAnnouncements;

static_assert(manageAcademyItem == 0x300008 && manageChannelsItem == 0x1000002 && moderateVoiceItem == 0x80E000
              && teachAndHostItem == 0x60000 && hostStageQueueItem == 0x62000000);
static_assert(forumModeration == 0x80000082LL && stageModeration == 0x8204A002LL && voiceTopic == 0x8004A002LL
              && queueModeration == 0xA0000002LL && queueHost == 0xE0000002LL && protectedFromModerators == 0x3C);

// Whether `held` passes a test for `mask`: administrator passes every test, otherwise any shared bit.
constexpr bool grants(qint64 held, qint64 mask)
{
    return (held & administrator) != 0 || (held & mask) != 0;
}

} // namespace AcademyPermission
