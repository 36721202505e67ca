#pragma once

#include "config/app_icon_data.h"
#include "views/common/overlay_host.h"

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;

// Options of AppDialog::showModal.
struct ModalOptions {
    // Origin of the entrance scale (the content lays itself out).
    Qt::Alignment alignment = Qt::AlignCenter;
    // None: the palette's modal barrier colour.
    std::optional<QColor> barrierColor;
    bool barrierDismissible = true;
};

// Options of AppDialog::showCustom: the card dialog.
struct CustomDialogOptions {
    // The point of the card it grows out of; none: its centre.
    std::optional<Qt::Alignment> anchorAlignment;
    // None: the palette's surface.
    std::optional<QColor> backgroundColor;
    bool barrierDismissible = true;
    std::optional<double> maxHeight;
    double maxWidth = 480;
};

// A yes/no question.
struct ConfirmRequest {
    QString title;
    QString message;
    QString confirmLabel;
    // None: the shared "Cancel".
    std::optional<QString> cancelLabel;
    std::optional<AppIconData> icon;
    bool isDestructive = false;
};

// Centred dialogs. Each operation opens through the overlay host of the context's window (an
// item, a window or an OverlayHost; OverlayHost::current() for code without a view) and
// completes when the dialog closes: with the value its content closed it with, or with nothing
// when the user dismissed it or the context's window is gone. Content closes itself with
// ModalRoute.close(item, value) and asks to be dismissed with ModalRoute.maybeDismiss(item).
//
// From QML the same operations take a callback, called as callback(result, dismissed) unless
// the context item was destroyed first, and return the overlay's id (0 when nothing opened):
//   AppDialog.showModal(context, component, {alignment, barrierColor, barrierDismissible,
//                       properties}, callback)
//   AppDialog.showCustom(context, component, {anchorAlignment, backgroundColor,
//                        barrierDismissible, maxHeight, maxWidth, properties}, callback)
//   AppDialog.confirm(context, title, message, confirmLabel, {cancelLabel, icon,
//                     isDestructive}, callback)  // result true, false, or undefined
// `component` is a Component or a component's URL; `properties` are its initial properties.
class AppDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static const QUrl &dialogRouteUrl();
    static const QUrl &customLayoutUrl();
    static const QUrl &confirmContentUrl();

    explicit AppDialog(QObject *parent = nullptr) : QObject(parent) {}

    static QCoro::Task<OverlayHost::Result> showModal(QPointer<QObject> context, QUrl content,
                                                      QVariantMap contentProperties = {}, ModalOptions options = {});
    static QCoro::Task<OverlayHost::Result> showCustom(QPointer<QObject> context, QUrl content,
                                                       QVariantMap contentProperties = {},
                                                       CustomDialogOptions options = {});
    // True for the confirm button, false for cancel, nothing when dismissed: proceed only on true.
    // Opens as a bottom sheet on windows that use sheets, else as a dialog.
    static QCoro::Task<std::optional<bool>> confirm(QPointer<QObject> context, ConfirmRequest request);

    // The route's initial properties, for the host (public for tests).
    static QVariantMap modalRouteProperties(const QVariant &content, const QVariantMap &contentProperties,
                                            const ModalOptions &options);
    static QVariantMap customRouteProperties(const QVariant &content, const QVariantMap &contentProperties,
                                             const CustomDialogOptions &options);
    // Which route and properties a confirmation opens with in a window of this size.
    static std::pair<QUrl, QVariantMap> confirmRoute(const ConfirmRequest &request, double windowWidth,
                                                     double windowHeight);

    Q_INVOKABLE int showModal(QObject *context, const QJSValue &content, const QVariantMap &options,
                              const QJSValue &callback);
    Q_INVOKABLE int showCustom(QObject *context, const QJSValue &content, const QVariantMap &options,
                               const QJSValue &callback);
    Q_INVOKABLE int confirm(QObject *context, const QString &title, const QString &message,
                            const QString &confirmLabel, const QVariantMap &options, const QJSValue &callback);
};

// Helpers the QML presenters share: reading options and calling back into JavaScript.
namespace ModalPresenting {
// Puts a Component (contentComponent) or a URL (contentUrl) and its properties into a route's
// or layout's initial properties.
void putContent(QVariantMap &properties, const QVariant &content, const QVariantMap &contentProperties);
// A Component object or a URL, as the route's content properties expect it.
QVariant contentValue(const QJSValue &content);
// Starts the route and answers the callback as callback(result, dismissed).
int startWithCallback(QObject *presenter, QObject *context, const QUrl &route, const QVariantMap &properties,
                      const QJSValue &callback, std::function<QVariant(const OverlayHost::Result &)> convert = {});
std::optional<QColor> colorOption(const QVariantMap &options, const char *key);
std::optional<double> numberOption(const QVariantMap &options, const char *key);
bool flagOption(const QVariantMap &options, const char *key, bool fallback);
} // namespace ModalPresenting
