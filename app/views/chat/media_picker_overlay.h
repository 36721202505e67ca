#pragma once

#include "korvel_app_export.h"
#include "views/common/overlay_host.h"

#include <QJSValue>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Opens picker content next to the control that asked for it: a card anchored to that control
// on wide windows, a bottom sheet on phones. Completes with the value the content closes it
// with (ModalRoute.close), or nothing when dismissed or when no anchor could be measured.
//
// From QML: MediaPickerOverlay.show(context, component, {width, height, properties}, callback),
// callback(result, dismissed) as the kit's presenters call it.
class KORVEL_APP_EXPORT MediaPickerOverlay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static const QUrl &cardRouteUrl();
    static const QUrl &sheetBodyUrl();

    explicit MediaPickerOverlay(QObject *parent = nullptr) : QObject(parent) {}

    // The anchor's box in its window's content coordinates; none when it has no laid-out box.
    static std::optional<QRectF> anchorRect(QObject *context);
    // The route and its properties for a window of this size; none when the card has no anchor.
    static std::optional<std::pair<QUrl, QVariantMap>> route(QObject *context, const QVariant &content,
                                                             const QVariantMap &contentProperties, QSizeF requested);

    static QCoro::Task<OverlayHost::Result> show(QPointer<QObject> context, QUrl content, QVariantMap contentProperties = {},
                                                 QSizeF requested = {440, 520});

    Q_INVOKABLE int show(QObject *context, const QJSValue &content, const QVariantMap &options,
                         const QJSValue &callback);
    // For the routes: the card's box and growth origin, and the sheet's height.
    Q_INVOKABLE static QVariantMap placement(double screenWidth, double screenHeight, double bottomInset,
                                             const QRectF &anchor, double width, double height);
    Q_INVOKABLE static double sheetHeight(double screenHeight, double bottomInset, double requestedHeight);
};
