#include "views/common/file_security_warning_rules.h"

#include "l10n/app_localizations.h"
#include "utils/app_formatters.h"

QString FileSecurityWarningRules::extensionOf(const QString &fileName)
{
    return AppFormatters::fileExtensionOf(fileName);
}

QString FileSecurityWarningRules::describe(const QString &fileName, const AppLocalizations &l10n)
{
    const QString ext = extensionOf(fileName);
    return l10n.fileSecurityWarningDesc(ext.isEmpty() ? QStringLiteral("file") : ext);
}

QString FileSecurityWarningRules::description(const QString &fileName)
{
    return describe(fileName, AppLocalizations::current());
}
