#pragma once

#include "main_window_fixture.h"

#include "utils/deferred.h"
#include "views/links/deep_link_resolver.h"

// The main window with a link resolver whose sheet and error toasts are recorded: the sheet
// stays until its controller finishes, and it runs on the fixture's timer.
class MainWindowResolverFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        DeepLinkResolver::Presentation presentation;
        presentation.showSheet = [this](QPointer<QObject>, DeepLinkResolverController *controller) -> QCoro::Task<void> {
            ++sheetsShown;
            Deferred<bool> closed;
            QObject::connect(controller, &DeepLinkResolverController::finished, [closed] { closed.resolve(true); });
            co_await closed;
        };
        presentation.showErrorToast = [this](QPointer<QObject>, QString message) { resolverToasts.append(message); };
        presentation.controller.timer = &timer;
        presentation.controller.resetConnectionPool = [] {};
        presentation.controller.externalLinkWakeup = [] {};
        presentation.controller.checkReachability = [] {};
        presentation.controller.watchReconnection = false;
        DeepLinkResolver::setPresentationOverride(presentation);
    }
    void TearDown() override
    {
        window.reset();
        DeepLinkResolver::setPresentationOverride(std::nullopt);
        MainWindowFixture::TearDown();
    }

    int sheetsShown = 0;
    QStringList resolverToasts;
};
