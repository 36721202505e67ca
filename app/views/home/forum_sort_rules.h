#pragma once

#include "korvel_app_export.h"

#include <QString>

// Which sort a forum channel's posts first load with.
class KORVEL_APP_EXPORT ForumSortRules {
public:
    // The channel's own default (trimmed, lower-cased) when its kind offers it, else "active".
    // Assignments channels sort by activity, due date or age; question-and-answer channels also
    // by heat, votes or what is unsolved; other forums by activity, heat, votes or age.
    static QString defaultSort(const QString &channelDefaultSort, bool isAssignmentsChannel, bool isQaMode);
};
