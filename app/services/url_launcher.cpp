#include "services/url_launcher.h"

#include <QDesktopServices>

namespace {
UrlLauncher *overrideLauncher = nullptr;
} // namespace

UrlLauncher &UrlLauncher::current()
{
    static SystemUrlLauncher system;
    return overrideLauncher ? *overrideLauncher : system;
}

void UrlLauncher::setOverride(UrlLauncher *launcher)
{
    overrideLauncher = launcher;
}

bool SystemUrlLauncher::canLaunch(const QUrl &url) const
{
    return url.isValid() && !url.scheme().isEmpty();
}

bool SystemUrlLauncher::launch(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
