#pragma once

#include "config/app_icon_data.h"

// Icon-font glyphs the records hand to views: regular, fill and duotone code points of the
// Phosphor set (the Phosphor name of each icon in its comment).
namespace RecordIcons {

// Academy category icons
inline const AppIconData kGraduationCap = AppIconData::fromCodePoints(0xe62c, 0xe62c, 0xe62d); // graduation-cap
inline const AppIconData kCode = AppIconData::fromCodePoints(0xe1bc, 0xe1bc, 0xe1bd); // code
inline const AppIconData kAtom = AppIconData::fromCodePoints(0xe5e4, 0xe5e4, 0xe5e5); // atom
inline const AppIconData kTranslate = AppIconData::fromCodePoints(0xe4a2, 0xe4a2, 0xe4a3); // translate
inline const AppIconData kGroupOfPeople = AppIconData::fromCodePoints(0xe68e, 0xe68e, 0xe68f); // users-three
inline const AppIconData kPalette = AppIconData::fromCodePoints(0xe6c8, 0xe6c8, 0xe6c9); // palette
inline const AppIconData kGameController = AppIconData::fromCodePoints(0xe26e, 0xe26e, 0xe26f); // game-controller
inline const AppIconData kBriefcase = AppIconData::fromCodePoints(0xe0ee, 0xe0ee, 0xe0ef); // briefcase
inline const AppIconData kMusic = AppIconData::fromCodePoints(0xe340, 0xe340, 0xe341); // music-notes
inline const AppIconData kBook = AppIconData::fromCodePoints(0xe0e6, 0xe0e6, 0xe0e7); // book-open
inline const AppIconData kHealth = AppIconData::fromCodePoints(0xe2ac, 0xe2ac, 0xe2ad); // heartbeat
inline const AppIconData kRobot = AppIconData::fromCodePoints(0xe762, 0xe762, 0xe763); // robot
inline const AppIconData kGrid = AppIconData::fromCodePoints(0xe464, 0xe464, 0xe465); // squares-four

// Report reason icons
inline const AppIconData kAccount = AppIconData::fromCodePoints(0xe4c4, 0xe4c4, 0xe4c5); // user-circle
inline const AppIconData kProfiles = AppIconData::fromCodePoints(0xe2c8, 0xe2c8, 0xe2c9); // identification-card
inline const AppIconData kChat = AppIconData::fromCodePoints(0xe168, 0xe168, 0xe169); // chat-circle
inline const AppIconData kError = AppIconData::fromCodePoints(0xe4e2, 0xe4e2, 0xe4e3); // warning-circle
inline const AppIconData kShield = AppIconData::fromCodePoints(0xe40c, 0xe40c, 0xe40f); // shield-check
inline const AppIconData kMore = AppIconData::fromCodePoints(0xe1fe, 0xe1fe, 0xe1ff); // dots-three
inline const AppIconData kWarning = AppIconData::fromCodePoints(0xe4e0, 0xe4e0, 0xe4e1); // warning
inline const AppIconData kGroups = AppIconData::fromCodePoints(0xe68c, 0xe68c, 0xe68d); // users-four
inline const AppIconData kVerifiedBadge = AppIconData::fromCodePoints(0xe606, 0xe606, 0xe607); // seal-check
inline const AppIconData kRaisedHand = AppIconData::fromCodePoints(0xe298, 0xe298, 0xe299); // hand
inline const AppIconData kBlock = AppIconData::fromCodePoints(0xe3de, 0xe3de, 0xe3df); // prohibit
inline const AppIconData kIllicitContent = AppIconData::fromCodePoints(0xe916, 0xe916, 0xe917); // skull
inline const AppIconData kSpam = AppIconData::fromCodePoints(0xe324, 0xe324, 0xe325); // megaphone
inline const AppIconData kHateSpeech = AppIconData::fromCodePoints(0xec62, 0xec62, 0xec63); // smiley-angry
inline const AppIconData kInvalidVoucher = AppIconData::fromCodePoints(0xe490, 0xe490, 0xe491); // ticket

// Social platform icons
inline const AppIconData kTelegram = AppIconData::fromCodePoints(0xe5bc, 0xe5bc, 0xe5bd); // telegram-logo
inline const AppIconData kInstagram = AppIconData::fromCodePoints(0xe2d0, 0xe2d0, 0xe2d1); // instagram-logo
inline const AppIconData kYoutube = AppIconData::fromCodePoints(0xe4fc, 0xe4fc, 0xe4fd); // youtube-logo
inline const AppIconData kX = AppIconData::fromCodePoints(0xe4bc, 0xe4bc, 0xe4bd); // x-logo
inline const AppIconData kGithub = AppIconData::fromCodePoints(0xe576, 0xe576, 0xe577); // github-logo
inline const AppIconData kFigma = AppIconData::fromCodePoints(0xe22e, 0xe22e, 0xe22f); // figma-logo
inline const AppIconData kBehance = AppIconData::fromCodePoints(0xe7f4, 0xe7f4, 0xe7f5); // behance-logo
inline const AppIconData kDribbble = AppIconData::fromCodePoints(0xe20e, 0xe20e, 0xe20f); // dribbble-logo
inline const AppIconData kGitlab = AppIconData::fromCodePoints(0xe694, 0xe694, 0xe695); // gitlab-logo
inline const AppIconData kStackOverflow = AppIconData::fromCodePoints(0xeb78, 0xeb78, 0xeb79); // stack-overflow-logo
inline const AppIconData kCodePen = AppIconData::fromCodePoints(0xe978, 0xe978, 0xe979); // codepen-logo
inline const AppIconData kDevTo = AppIconData::fromCodePoints(0xed0e, 0xed0e, 0xed0f); // dev-to-logo
inline const AppIconData kRovariz = AppIconData::fromCodePoints(0xe17e, 0xe17e, 0xe17f); // chats-circle
inline const AppIconData kTiktok = AppIconData::fromCodePoints(0xeaf2, 0xeaf2, 0xeaf3); // tiktok-logo
inline const AppIconData kLinkedIn = AppIconData::fromCodePoints(0xe2ee, 0xe2ee, 0xe2ef); // linkedin-logo
inline const AppIconData kTwitch = AppIconData::fromCodePoints(0xe5ce, 0xe5ce, 0xe5cf); // twitch-logo
inline const AppIconData kSpotify = AppIconData::fromCodePoints(0xe66e, 0xe66e, 0xe66f); // spotify-logo
inline const AppIconData kSteam = AppIconData::fromCodePoints(0xead4, 0xead4, 0xead5); // steam-logo
inline const AppIconData kMedium = AppIconData::fromCodePoints(0xe322, 0xe322, 0xe323); // medium-logo
inline const AppIconData kPatreon = AppIconData::fromCodePoints(0xe98a, 0xe98a, 0xe98b); // patreon-logo
inline const AppIconData kFacebook = AppIconData::fromCodePoints(0xe226, 0xe226, 0xe227); // facebook-logo
inline const AppIconData kThreads = AppIconData::fromCodePoints(0xed9e, 0xed9e, 0xed9f); // threads-logo
inline const AppIconData kReddit = AppIconData::fromCodePoints(0xe59c, 0xe59c, 0xe59d); // reddit-logo
inline const AppIconData kWebsite = AppIconData::fromCodePoints(0xe288, 0xe288, 0xe289); // globe

} // namespace RecordIcons
