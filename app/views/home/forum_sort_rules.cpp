#include "views/home/forum_sort_rules.h"

#include <QStringList>

QString ForumSortRules::defaultSort(const QString &channelDefaultSort, bool isAssignmentsChannel, bool isQaMode)
{
    static const QStringList assignments{QStringLiteral("active"), QStringLiteral("due_soon"), QStringLiteral("newest")};
    static const QStringList questions{QStringLiteral("active"), QStringLiteral("hot"), QStringLiteral("top"),
                                       QStringLiteral("newest"), QStringLiteral("unsolved")};
    static const QStringList others{QStringLiteral("active"), QStringLiteral("hot"), QStringLiteral("top"), QStringLiteral("newest")};
    const QString key = channelDefaultSort.trimmed().toLower();
    const QStringList &allowed = isAssignmentsChannel ? assignments : isQaMode ? questions : others;
    return allowed.contains(key) ? key : QStringLiteral("active");
}
