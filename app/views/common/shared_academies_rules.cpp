#include "views/common/shared_academies_rules.h"

#include <QSet>
#include <QTextBoundaryFinder>

QList<Academy> SharedAcademiesRules::uniqueAcademies(const QList<Academy> &academies)
{
    QList<Academy> out;
    QSet<qint64> seen;
    for (const Academy &academy : academies) {
        if (seen.contains(academy.id))
            continue;
        seen.insert(academy.id);
        out.append(academy);
    }
    return out;
}

QList<Academy> SharedAcademiesRules::shown(const QList<Academy> &unique, bool expanded)
{
    return expanded ? unique : unique.mid(0, kFoldedCount);
}

QString SharedAcademiesRules::tileLetter(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("?");
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = finder.toNextBoundary();
    return name.left(end > 0 ? end : name.size()).toUpper();
}
