#pragma once

#include "korvel_app_export.h"
#include "models/parsed_link.h"

#include <QString>

// The in-app action URL grammar of notifications and official notices: a few words ("/wallet",
// "grades", "/homework?tab=1"), then every link kind the link grammar knows in the action
// order, then the academy home words. Pure.
struct KORVEL_APP_EXPORT InternalActionUrl {
    enum class Kind {
        none,
        profileSection, // `profileSection`
        teachingHub,    // `gradesMode`
        link,           // `link`
        academyHome,    // "/academy", "/lessons"
    };
    Kind kind = Kind::none;
    // "profile", "emeralds" or "shop".
    QString profileSection;
    bool gradesMode = false;
    ParsedLink link;

    static InternalActionUrl parse(const QString &text);

    bool operator==(const InternalActionUrl &) const = default;
};
