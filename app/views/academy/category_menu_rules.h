#pragma once

#include "korvel_app_export.h"

#include <QList>
#include <QString>

// The category menu's entries, from the snapshot taken when it opens: the desktop popup's
// order and the phone sheet's (which puts "create" before the moves).
namespace CategoryMenuRules {

struct Snapshot {
    bool hasGroup = false;
    bool mayManageGroup = false;
    bool groupHasIcon = false;
    int unreadTotal = 0;
    bool collapsed = false;
    bool allCollapsed = false;
    int categoryCount = 0;
    bool isFirst = false;
    bool isLast = false;
    bool hasMoveUp = false;
    bool hasMoveDown = false;
    bool hasCreate = false;
    bool hasEdit = false;
    bool hasDelete = false;
    bool hasManage = false;
    bool categoryHasGroupId = false; // a group id of 1 or more
};

struct Entry {
    QString value;
    bool destructive = false;
    bool dividerBefore = false;
};

// Deletable: no group id, and a delete or edit action exists.
KORVEL_APP_EXPORT bool deletable(const Snapshot &s);
KORVEL_APP_EXPORT QList<Entry> popupEntries(const Snapshot &s);
KORVEL_APP_EXPORT QList<Entry> sheetRows(const Snapshot &s);

} // namespace CategoryMenuRules
