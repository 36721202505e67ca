#include "utils/app_back_handler.h"

#include "l10n/app_localizations.h"
#include "utils/app_clock.h"
#include "utils/desktop_window.h"
#include "utils/desktop_window_helper.h"

#include <QSystemTrayIcon>

namespace {

std::optional<QDateTime> &lastBackPress()
{
    static std::optional<QDateTime> last;
    return last;
}

} // namespace

AppBackHandler::Outcome AppBackHandler::handleDoubleBackToExit(const ShowToast &showToast)
{
    const QDateTime now = AppClock::nowUtc();
    std::optional<QDateTime> &last = lastBackPress();
    if (!last || last->msecsTo(now) > windowMs) {
        last = now;
        if (showToast)
            showToast(AppLocalizations::current().pressBackAgainToExit(), toastMs);
        return Outcome::toastShown;
    }
    sendToBackground();
    return Outcome::sentToBackground;
}

void AppBackHandler::sendToBackground()
{
    if (DesktopWindow *window = DesktopWindowHelper::current()) {
        try {
            // Without a tray nothing could bring a hidden window back: it is minimised instead.
            if (QSystemTrayIcon::isSystemTrayAvailable())
                window->hide();
            else
                window->minimize();
        } catch (...) {
        }
    }
}

void AppBackHandler::reset()
{
    lastBackPress().reset();
}
