#include "views/links/link_confirmation.h"

#include "l10n/app_localizations.h"
#include "services/safe_url_launcher.h"
#include "views/common/app_dialog.h"
#include "views/common/overlay_host.h"

void LinkConfirmation::install()
{
    SafeUrlLauncher::setUserInfoConfirmation([](QString host) -> QCoro::Task<bool> {
        const AppLocalizations l10n = AppLocalizations::current();
        ConfirmRequest request;
        request.title = l10n.linkUserInfoTitle();
        request.message = l10n.linkUserInfoMessage(host);
        request.confirmLabel = l10n.linkOpenAnyway();
        const std::optional<bool> answer = co_await AppDialog::confirm(OverlayHost::current(), request);
        co_return answer.value_or(false);
    });
}
