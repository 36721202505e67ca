#include "screens/sign_in_rules.h"

#include "services/url_launcher.h"
#include "utils/app_settings.h"

#include <QDebug>
#include <algorithm>

SignInRules::Layout SignInRules::layoutFor(bool mobile, double availableWidth, double windowHeight)
{
    if (!mobile)
        return Card;
    return windowHeight < 520 && availableWidth >= 560 ? TwoColumns : Column;
}

double SignInRules::dividerLabelWidth(double availableWidth)
{
    return std::clamp(availableWidth - 48, 120.0, 280.0);
}

double SignInRules::poweredByMarkSize(double textScale)
{
    return std::clamp(14.5 * textScale, 14.5, 19.0);
}

double SignInRules::splashFooterMarkSize(double textScale)
{
    return std::clamp(15 * textScale, 15.0, 20.0);
}

bool SignInRules::isPoweredByTrailing(const QString &languageCode)
{
    return languageCode.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).compare(QLatin1String("uz"), Qt::CaseInsensitive) == 0;
}

QString SignInRules::noticeIdentity(bool unreachable, bool serverDown, const QString &error)
{
    if (unreachable)
        return serverDown ? QStringLiteral("offline_true") : QStringLiteral("offline_false");
    if (!error.isEmpty())
        return QStringLiteral("error_") + error;
    return QStringLiteral("status_none");
}

QString SignInRules::waitingProvider(const QString &providerInProgress)
{
    return providerInProgress == QLatin1String("google") ? QStringLiteral("google") : QStringLiteral("demra");
}

QUrl SignInRules::legalUrl(LegalLink link, const QUrl &origin)
{
    const QString scheme = origin.scheme().toLower();
    if (!origin.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) || origin.host().isEmpty()
        || !origin.userInfo().isEmpty())
        return {};
    QUrl url;
    url.setScheme(scheme);
    url.setHost(origin.host());
    url.setPort(origin.port());
    url.setPath(link == Terms ? QStringLiteral("/terms") : QStringLiteral("/privacy"));
    return url;
}

QUrl SignInRules::legalUrl(LegalLink link)
{
    return legalUrl(link, AppSettings::publicWebOrigin());
}

bool SignInRules::openLegalLink(LegalLink link)
{
    const QUrl url = legalUrl(link);
    if (url.isEmpty()) {
        qDebug().noquote() << "[LoginScreen] No safe address for the legal page";
        return false;
    }
    UrlLauncher &launcher = UrlLauncher::current();
    return launcher.canLaunch(url) && launcher.launch(url);
}
