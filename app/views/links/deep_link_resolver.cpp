#include "views/links/deep_link_resolver.h"

#include "config/screen_size.h"
#include "views/common/app_bottom_sheet.h"
#include "views/common/app_dialog.h"
#include "views/common/overlay_host.h"
#include "views/common/toast.h"
#include "views/links/deep_link_resolver_cancel_token.h"

#include <QQuickWindow>

namespace {

std::optional<DeepLinkResolver::Presentation> &resolverPresentationOverride()
{
    static std::optional<DeepLinkResolver::Presentation> presentation;
    return presentation;
}

OverlayHost *resolverHost(const QPointer<QObject> &context)
{
    OverlayHost *host = OverlayHost::forContext(context.data());
    return host ? host : OverlayHost::current();
}

const QUrl &resolverSheetUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/DeepLinkResolverSheet.qml"));
    return url;
}

QCoro::Task<void> showResolverSheet(QPointer<QObject> context, DeepLinkResolverController *controller)
{
    OverlayHost *host = resolverHost(context);
    if (!host || !host->window())
        co_return;
    QPointer<QObject> target = context ? context : QPointer<QObject>(host);
    const bool sheet = ScreenSize::shouldUseBottomSheet(host->window()->width(), host->window()->height());
    const QVariantMap properties{{QStringLiteral("controller"), QVariant::fromValue(controller)},
                                 {QStringLiteral("isSheet"), sheet}};
    const QUrl content = resolverSheetUrl();
    if (sheet) {
        SheetOptions options;
        co_await AppBottomSheet::show(target, content, properties, options);
    } else {
        CustomDialogOptions options;
        options.maxWidth = DeepLinkResolver::dialogMaxWidth;
        co_await AppDialog::showCustom(target, content, properties, options);
    }
}

void showResolverToast(QPointer<QObject> context, QString message)
{
    if (OverlayHost *host = resolverHost(context); host && host->window())
        AppToast::error(host->window(), message);
}

DeepLinkResolver::Presentation currentPresentation()
{
    if (const auto &presentation = resolverPresentationOverride())
        return *presentation;
    return DeepLinkResolver::Presentation{showResolverSheet, showResolverToast, {}};
}

// The sheet for one resolution; its outcome is the result.
QCoro::Task<std::optional<QVariant>> resolveInSheet(DeepLinkResolver::Request request, DeepLinkResolver::Presentation presentation,
                                                    std::optional<DeepLinkFetchResult> initialResult,
                                                    std::optional<Deferred<DeepLinkFetchResult>> initialAttempt)
{
    std::unique_ptr<DeepLinkResolverController> controller = std::make_unique<DeepLinkResolverController>(
        request.loader, request.loadingTitle, request.notFoundMessage, request.cancelToken, presentation.controller);
    controller->start(initialResult, initialAttempt);
    if (!controller->closed())
        co_await presentation.showSheet(request.context, controller.get());
    // Escape, a tap outside or a vanished window end the sheet without a value.
    controller->dismiss();
    const std::optional<QVariant> result = controller->result();
    controller.release()->deleteLater();
    co_return result;
}

} // namespace

void DeepLinkResolver::setPresentationOverride(std::optional<Presentation> presentation)
{
    resolverPresentationOverride() = std::move(presentation);
}

QCoro::Task<std::optional<QVariant>> DeepLinkResolver::run(Request request)
{
    const Presentation presentation = currentPresentation();
    AppTimer &timer = presentation.controller.timer ? *presentation.controller.timer : AppTimer::current();
    const bool hadContext = !request.context.isNull();

    const Deferred<DeepLinkFetchResult> first = DeepLinkResolverController::startAttempt(request.loader);
    Deferred<bool> settled;
    const AppTimer::Id delay = timer.schedule(sheetDelayMs, [settled] { settled.resolve(false); });
    QCoro::Task<void> watch = [](Deferred<DeepLinkFetchResult> attempt, Deferred<bool> done) -> QCoro::Task<void> {
        co_await attempt;
        done.resolve(true);
    }(first, settled);
    co_await settled;
    timer.cancel(delay);

    const bool stillWanted = !(hadContext && request.context.isNull())
                             && !(request.cancelToken && request.cancelToken->isCancelled())
                             && (!request.isStillCurrent || request.isStillCurrent());
    if (!stillWanted)
        co_return std::nullopt;

    if (first.isResolved()) {
        const DeepLinkFetchResult result = co_await first;
        if (result.value)
            co_return result.value;
        if (result.isConnectivityError)
            co_return co_await resolveInSheet(request, presentation, result, std::nullopt);
        if (presentation.showErrorToast)
            presentation.showErrorToast(request.context, result.errorMessage.value_or(request.notFoundMessage));
        co_return std::nullopt;
    }
    co_return co_await resolveInSheet(request, presentation, std::nullopt, first);
}
