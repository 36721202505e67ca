#pragma once

#include "korvel_app_export.h"
#include "views/links/deep_link_resolver_controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class DeepLinkResolverCancelToken;

// Fetches the target of a link before the main window opens it. A fetch answered within
// 260 ms opens at once (or shows an error toast when the target is missing); a slower one, or
// one that failed for lack of connection, shows the waiting sheet, whose outcome is the result.
class KORVEL_APP_EXPORT DeepLinkResolver {
public:
    static constexpr int sheetDelayMs = 260;
    static constexpr double dialogMaxWidth = 420;

    struct Request {
        std::shared_ptr<DeepLinkResolverCancelToken> cancelToken;
        QPointer<QObject> context; // the caller's view; none: the current window
        std::function<bool()> isStillCurrent;
        DeepLinkResolverController::Loader loader;
        QString loadingTitle;
        QString notFoundMessage;
    };

    // How the sheet and the toast are shown; tests put their own in place.
    struct Presentation {
        // Shows the sheet for the controller and completes when it has closed.
        std::function<QCoro::Task<void>(QPointer<QObject> context, DeepLinkResolverController *controller)> showSheet;
        std::function<void(QPointer<QObject> context, QString message)> showErrorToast;
        DeepLinkResolverController::Dependencies controller;
    };

    // The fetched value, or nothing (not found, closed, cancelled, no longer wanted).
    static QCoro::Task<std::optional<QVariant>> run(Request request);

    // std::nullopt restores the real sheet and toast.
    static void setPresentationOverride(std::optional<Presentation> presentation);
};
