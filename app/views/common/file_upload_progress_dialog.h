#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <qcorotask.h>

class QQuickItem;
class UploadProgressHolder;

// Opens the upload progress modal over the caller's window: a bottom sheet on windows that use
// sheets, else a dialog; neither closes on a tap outside, a drag or Escape (those ask the
// upload service to cancel). The modal shows `progress` and closes when the service closes the
// holder; `show` completes then.
class FileUploadProgressDialog {
public:
    static const QUrl &viewUrl();

    // `onDialogContext` gets the modal's view each time it is built.
    static QCoro::Task<> show(QPointer<QObject> context, QString fileName, qint64 fileSize, std::function<void()> onCancel,
                              std::function<void(QQuickItem *)> onDialogContext, QPointer<UploadProgressHolder> progress);

    // The file type's colour, the palette's primary for unknown types.
    static QColor getColor(const QString &fileName);

    // The route and its properties for a window of that size (public for tests).
    static std::pair<QUrl, QVariantMap> route(UploadProgressHolder *progress, const QString &fileName, qint64 fileSize,
                                              double windowWidth, double windowHeight);
};
