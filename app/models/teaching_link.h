#pragma once

#include <QtGlobal>
#include <optional>

// A link into the teaching hubs. With an academy (`academyId` above 0) the tab is 0 none,
// 1 review, 2 roster, 3 grades; without one (the personal hub) 0 none, 1 homework, 2 review.
// `feedback` asks for the feedback form of an event or of the academy.
struct TeachingLink {
    qint64 academyId = 0;
    std::optional<qint64> eventId;
    std::optional<qint64> groupId;
    int tab = 0;
    bool feedback = false;
    std::optional<qint64> sessionId;
    bool operator==(const TeachingLink &) const = default;
};
