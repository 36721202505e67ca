#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>

// The way from a tapped event link to the event's details: an event the view already holds
// opens at once; otherwise a loader shows while the event is fetched. A loader the user
// dismissed suppresses both the details and the error; a view gone meanwhile shows nothing.
class KORVEL_APP_EXPORT EventLinkLoader {
public:
    struct Presentation {
        // Shows the loader over the context and returns its closer; `userDismissed` runs when
        // it closes, by the user or by the closer.
        std::function<std::function<void()>(QPointer<QObject> context, std::function<void()> userDismissed)> showLoader;
        std::function<void(QPointer<QObject> context)> notFound;
    };
    struct Request {
        QPointer<QObject> context;
        qint64 eventId = 0;
        bool hasEventStore = false;
        QList<QJsonObject> knownEvents;
        // The store's answer: {"event": object} when found.
        std::function<QCoro::Task<QVariantMap>(qint64 eventId)> fetch;
        std::function<void(const QJsonObject &event)> openDetails;
    };

    static QCoro::Task<void> run(Request request, Presentation presentation);
    // The loader sheet or dialog at most 420 wide, and the error toast.
    static Presentation overlayPresentation();
};
