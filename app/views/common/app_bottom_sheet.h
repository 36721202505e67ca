#pragma once

#include "views/common/overlay_host.h"

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Options of AppBottomSheet::show.
struct SheetOptions {
    // None: the palette's surface.
    std::optional<QColor> backgroundColor;
    // A downward drag closes the sheet.
    bool enableDrag = true;
    // A tap on the barrier (and Escape) closes the sheet.
    bool isDismissible = true;
    // Height cap on windows at least 520 high (0.95 on lower ones).
    double maxHeightFraction = 0.88;
    // The grab handle shows only when dragging is enabled too.
    bool showHandle = true;
};

// Sheets that rise from the bottom edge: our own layer, a popup with a drag handle. Opens and
// completes like AppDialog (see there): the content's closing value, or nothing when the user
// dismissed it (barrier tap, Escape, a drag down) or the context's window is gone.
//
// From QML:
//   AppBottomSheet.show(context, component, {backgroundColor, enableDrag, isDismissible,
//                       maxHeightFraction, showHandle, properties}, callback)
class AppBottomSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static const QUrl &sheetRouteUrl();

    explicit AppBottomSheet(QObject *parent = nullptr) : QObject(parent) {}

    static QCoro::Task<OverlayHost::Result> show(QPointer<QObject> context, QUrl content,
                                                 QVariantMap contentProperties = {}, SheetOptions options = {});

    // The route's initial properties (public for the confirmation and tests).
    static QVariantMap routeProperties(const QVariant &content, const QVariantMap &contentProperties,
                                       const SheetOptions &options);

    Q_INVOKABLE int show(QObject *context, const QJSValue &content, const QVariantMap &options,
                         const QJSValue &callback);
};
