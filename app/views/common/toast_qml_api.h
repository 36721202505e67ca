#pragma once

#include "views/common/toast_style.h"

#include <QFont>
#include <QJSValue>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AppPalette;

// AppToast for QML: AppToast.error(item, text), AppToast.show(item, text, AppToast.Success,
// {actionLabel: "Undo", onAction: () => ..., duration: 5000}). `item` is any item of the window
// (or the window); nothing happens when it is null or not in a window.
class ToastQmlApi : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppToast)
    QML_SINGLETON
public:
    enum Kind { Info, Success, Warning, Error };
    Q_ENUM(Kind)

    explicit ToastQmlApi(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void show(QObject *context, const QString &message, int kind, const QJSValue &options = QJSValue());
    Q_INVOKABLE void info(QObject *context, const QString &message, int duration = 3000);
    Q_INVOKABLE void success(QObject *context, const QString &message, int duration = 3000);
    Q_INVOKABLE void warning(QObject *context, const QString &message);
    Q_INVOKABLE void error(QObject *context, const QString &message);

    // The look of a toast kind on a palette.
    Q_INVOKABLE ToastStyle style(AppPalette *palette, int kind) const;
    // The interface font at a pixel size that may be fractional and a weight.
    Q_INVOKABLE QFont font(double pixelSize, int weight) const;
    // {sideMargin, topMargin, bottomMargin, maxCardWidth, fillsWidth, mobile} for a window size.
    Q_INVOKABLE QVariantMap layout(double width, double height, double keyboardHeight = 0) const;
};
