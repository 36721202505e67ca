#include "views/academy/category_menu_rules.h"

namespace CategoryMenuRules {
namespace {
void groupEntries(const Snapshot &s, QList<Entry> &out)
{
    if (!s.hasGroup)
        return;
    out.append({QStringLiteral("open_group")});
    if (!s.mayManageGroup)
        return;
    out.append({QStringLiteral("change_group_photo")});
    if (s.groupHasIcon)
        out.append({QStringLiteral("remove_group_photo"), true});
}

void foldEntries(const Snapshot &s, QList<Entry> &out)
{
    if (s.unreadTotal > 0)
        out.append({QStringLiteral("mark_read")});
    out.append({QStringLiteral("toggle_collapse")});
    if (s.categoryCount >= 2)
        out.append({QStringLiteral("toggle_all_collapse")});
}

void moveEntries(const Snapshot &s, QList<Entry> &out)
{
    if (s.hasMoveUp && !s.isFirst)
        out.append({QStringLiteral("move_up")});
    if (s.hasMoveDown && !s.isLast)
        out.append({QStringLiteral("move_down")});
}

void tailEntries(const Snapshot &s, QList<Entry> &out)
{
    if (s.hasEdit) {
        out.append({QStringLiteral("permissions")});
        out.append({QStringLiteral("edit")});
    }
    if (s.hasManage)
        out.append({QStringLiteral("manage")});
    out.append({QStringLiteral("copy_id")});
    if (deletable(s))
        out.append({QStringLiteral("delete"), true, true});
}
} // namespace

bool deletable(const Snapshot &s)
{
    return !s.categoryHasGroupId && (s.hasDelete || s.hasEdit);
}

QList<Entry> popupEntries(const Snapshot &s)
{
    QList<Entry> out;
    groupEntries(s, out);
    foldEntries(s, out);
    moveEntries(s, out);
    if (s.hasCreate)
        out.append({QStringLiteral("create")});
    tailEntries(s, out);
    return out;
}

QList<Entry> sheetRows(const Snapshot &s)
{
    QList<Entry> out;
    groupEntries(s, out);
    foldEntries(s, out);
    if (s.hasCreate)
        out.append({QStringLiteral("create")});
    moveEntries(s, out);
    tailEntries(s, out);
    return out;
}

} // namespace CategoryMenuRules
