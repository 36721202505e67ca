#include "views/layout/shell_stand_ins.h"

namespace {
QStringList &recorded()
{
    static QStringList calls;
    return calls;
}
} // namespace

void ShellStandIns::showRestrictionAppeal(const QString &academyId)
{
    recorded().append((QStringLiteral("RestrictionAppealDialog.show ") + academyId).trimmed());
}

void ShellStandIns::showKorvelInvite()
{
    recorded().append(QStringLiteral("KorvelInviteDialog.show"));
}

QStringList ShellStandIns::calls() { return recorded(); }
void ShellStandIns::clearCalls() { recorded().clear(); }
