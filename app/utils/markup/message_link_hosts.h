#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <QStringList>

// The web hosts whose links message content may name, all read from AppSettings: the public
// web origin's host with its two alternates, and for forum-post and event links one further
// host. Views that recognise links in message text build their host patterns from here.
class KORVEL_APP_EXPORT MessageLinkHosts {
public:
    static QStringList webHosts();
    static QStringList extendedWebHosts();
    // The first label of the public web origin's host ("korvel" of "korvel.uz"); the quick
    // filters of the link readers look for it followed by ".".
    static QString hostLabel();
    // "(?:https?://)?(?:www\.)?(?:host|...)/", hosts escaped; the extended form also accepts
    // "app." and the further host. Matches nothing when no host is configured.
    static QString webPrefixPattern(bool extended);
};
