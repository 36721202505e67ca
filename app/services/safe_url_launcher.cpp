#include "services/safe_url_launcher.h"

#include "services/url_launcher.h"
#include "utils/web_address.h"

#include <QDebug>
#include <QRegularExpression>
#include <exception>

namespace {

SafeUrlLauncher::Confirm &userInfoConfirmation()
{
    static SafeUrlLauncher::Confirm confirm;
    return confirm;
}

QCoro::Task<bool> confirmRealHost(QString host)
{
    // A copy: the hook may be replaced while the question is open.
    const SafeUrlLauncher::Confirm confirm = userInfoConfirmation();
    if (!confirm)
        co_return false;
    co_return co_await confirm(host);
}

} // namespace

std::optional<QUrl> SafeUrlLauncher::tryParseExternalHttp(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1F\\x7F]"));
    if (trimmed.contains(control))
        return std::nullopt;
    const QUrl url(WebAddress::browserForm(trimmed));
    if (!url.isValid() || url.scheme().isEmpty() || url.authority().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"https" && scheme != u"http")
        return std::nullopt;
    if (url.host().trimmed().isEmpty())
        return std::nullopt;
    return url;
}

QCoro::Task<bool> SafeUrlLauncher::openExternal(QString text)
{
    const std::optional<QUrl> url = tryParseExternalHttp(text);
    if (!url)
        co_return false;
    try {
        if (!url->userInfo().isEmpty()) {
            const QString host = url->host();
            if (!co_await confirmRealHost(host))
                co_return false;
        }
        co_return UrlLauncher::current().launch(*url);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[SafeUrlLauncher] Could not open a link: ") + QString::fromUtf8(e.what());
    }
    co_return false;
}

void SafeUrlLauncher::setUserInfoConfirmation(Confirm confirm)
{
    userInfoConfirmation() = std::move(confirm);
}
