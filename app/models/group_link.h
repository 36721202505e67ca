#pragma once

#include <QString>
#include <QtGlobal>

// A link to a group, or an invitation into one: a group id above 0, or 0 when only the
// invite code is known, and the code when the link carries one.
struct GroupLink {
    qint64 groupId = 0;
    QString inviteCode; // empty: none
    bool operator==(const GroupLink &) const = default;
};
