#include "services/sign_in_page.h"

#include "l10n/app_localizations.h"

namespace {

QString page(const QString &title, const QString &mark, const QString &heading, const QString &text, bool autoClose)
{
    const QString script = autoClose ? QStringLiteral("<script>window.addEventListener('load',function(){"
                                                      "setTimeout(function(){window.close();},1500);});</script>")
                                     : QString();
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
               "<title>%1</title><style>"
               "html,body{height:100%;margin:0}"
               "body{display:flex;align-items:center;justify-content:center;background:#111214;color:#e6e7ea;"
               "font-family:system-ui,-apple-system,'Segoe UI',Roboto,sans-serif}"
               ".card{background:#1c1d21;border-radius:16px;padding:40px 48px;text-align:center;max-width:420px;"
               "box-shadow:0 8px 32px rgba(0,0,0,.4)}"
               ".mark{font-size:48px;line-height:1;margin-bottom:16px;color:%5}"
               "h1{font-size:22px;margin:0 0 12px}p{margin:0;color:#a9abb2;font-size:15px}"
               "</style></head><body><div class=\"card\"><div class=\"mark\">%2</div><h1>%3</h1><p>%4</p></div>%6"
               "</body></html>")
        .arg(title.toHtmlEscaped(), mark, heading.toHtmlEscaped(), text.toHtmlEscaped(),
             autoClose ? QStringLiteral("#3ba55d") : QStringLiteral("#ed4245"), script);
}

} // namespace

QString SignInPage::successHtml(const QString &providerLabel)
{
    const AppLocalizations l10n = AppLocalizations::current();
    const QString provider = providerLabel.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
    return page(QStringLiteral("Korvel · ") + l10n.signInComplete(), QStringLiteral("✓"),
                l10n.signedInWith(provider), l10n.closeSignInTab(), true);
}

QString SignInPage::failureHtml(const QString &error)
{
    const AppLocalizations l10n = AppLocalizations::current();
    const QString heading = error == QLatin1String("access_denied") ? l10n.signInCanceled() : l10n.signInFailed();
    return page(QStringLiteral("Korvel · ") + heading, QStringLiteral("✕"), heading, l10n.closeSignInTab(), false);
}
