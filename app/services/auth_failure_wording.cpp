#include "services/auth_failure_wording.h"

#include "l10n/app_localizations.h"

#include <initializer_list>

namespace {

bool containsAny(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *word : words)
        if (text.contains(QLatin1String(word)))
            return true;
    return false;
}

} // namespace

QString AuthFailureWording::authenticationFailure(const QString &rawMessage)
{
    const AppLocalizations table = AppLocalizations::current();
    const QString m = rawMessage.toLower();
    if (m.contains(QLatin1String("cancel")) || m == QLatin1String("access_denied"))
        return table.signInCanceled();
    if (m.contains(QLatin1String("browser")))
        return table.couldNotOpenBrowser();
    if (containsAny(m, {"timeout", "timed out"}))
        return table.signInTimedOut();
    if (containsAny(m, {"network", "socket"}))
        return table.unableToReachServerCheckConnection();
    if (containsAny(m, {"already linked", "linked to another"}))
        return table.accountAlreadyLinked();
    return table.signInFailed();
}

