#include "views/chat/event_link_loader.h"

#include "config/screen_size.h"
#include "l10n/app_localizations.h"
#include "views/common/app_bottom_sheet.h"
#include "views/common/app_dialog.h"
#include "views/common/overlay_host.h"
#include "views/common/toast.h"

#include <QQuickWindow>
#include <memory>

QCoro::Task<void> EventLinkLoader::run(Request request, Presentation presentation)
{
    if (!request.hasEventStore) {
        presentation.notFound(request.context);
        co_return;
    }
    for (const QJsonObject &event : std::as_const(request.knownEvents)) {
        if (event.value(QStringLiteral("id")).toInteger() == request.eventId) {
            request.openDetails(event);
            co_return;
        }
    }
    struct Flags {
        bool dismissedByUser = false;
        bool closedByProgram = false;
    };
    const auto flags = std::make_shared<Flags>();
    const std::function<void()> close = presentation.showLoader(request.context, [flags] {
        if (!flags->closedByProgram)
            flags->dismissedByUser = true;
    });
    const qint64 eventId = request.eventId;
    QCoro::Task<QVariantMap> pending = request.fetch(eventId);
    const QVariantMap answer = co_await std::move(pending);
    if (!flags->dismissedByUser) {
        flags->closedByProgram = true;
        if (close)
            close();
    }
    if (!request.context || flags->dismissedByUser)
        co_return;
    const QJsonObject event = answer.value(QStringLiteral("event")).toJsonObject();
    if (event.value(QStringLiteral("id")).toInteger() > 0)
        request.openDetails(event);
    else
        presentation.notFound(request.context);
}

EventLinkLoader::Presentation EventLinkLoader::overlayPresentation()
{
    Presentation presentation;
    presentation.showLoader = [](QPointer<QObject> context, std::function<void()> userDismissed) -> std::function<void()> {
        OverlayHost *host = OverlayHost::forContext(context.data());
        if (!host || !host->window())
            return {};
        static const QUrl content(QStringLiteral("qrc:/qt/qml/Korvel/EventLinkLoaderContent.qml"));
        const bool sheet = ScreenSize::shouldUseBottomSheet(host->window()->width(), host->window()->height());
        const QVariantMap properties{{QStringLiteral("isSheet"), sheet}};
        OverlayHost::Id id = 0;
        if (sheet) {
            id = host->start(AppBottomSheet::sheetRouteUrl(), AppBottomSheet::routeProperties(QVariant(content), properties, SheetOptions{}),
                             nullptr, [userDismissed](const OverlayHost::Result &) { userDismissed(); });
        } else {
            CustomDialogOptions options;
            options.maxWidth = 420;
            id = host->start(AppDialog::dialogRouteUrl(), AppDialog::customRouteProperties(QVariant(content), properties, options),
                             nullptr, [userDismissed](const OverlayHost::Result &) { userDismissed(); });
        }
        QPointer<OverlayHost> guarded(host);
        return [guarded, id] {
            if (guarded && id != 0)
                guarded->dismiss(id);
        };
    };
    presentation.notFound = [](QPointer<QObject> context) {
        OverlayHost *host = OverlayHost::forContext(context.data());
        if (host && host->window())
            AppToast::error(host->window(), AppLocalizations::current().eventNotFound());
    };
    return presentation;
}
