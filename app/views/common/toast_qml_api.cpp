#include "views/common/toast_qml_api.h"

#include "config/app_palette.h"
#include "config/app_text_style.h"
#include "config/app_theme.h"
#include "views/common/menu_presenter.h"
#include "views/common/toast.h"
#include "views/common/toast_host.h"
#include "views/common/toast_layout.h"

#include <QDebug>
#include <QQuickWindow>

namespace {
ToastType typeOf(int kind)
{
    return kind >= ToastQmlApi::Info && kind <= ToastQmlApi::Error ? ToastType(kind) : ToastType::info;
}
} // namespace

void ToastQmlApi::show(QObject *context, const QString &message, int kind, const QJSValue &options)
{
    ToastOptions o;
    if (options.isObject()) {
        if (const QJSValue label = options.property(QStringLiteral("actionLabel")); !label.isUndefined())
            o.actionLabel = label.toString();
        if (const QJSValue duration = options.property(QStringLiteral("duration")); duration.isNumber())
            o.durationMs = duration.toInt();
        if (QJSValue callback = options.property(QStringLiteral("onAction")); callback.isCallable()) {
            o.onAction = [callback]() mutable {
                const QJSValue outcome = callback.call();
                if (outcome.isError())
                    qDebug().noquote() << "[AppToast] Toast action failed:" << outcome.toString();
            };
        }
    }
    AppToast::show(windowOfContext(context), message, typeOf(kind), std::move(o));
}

void ToastQmlApi::info(QObject *context, const QString &message, int duration)
{
    AppToast::info(windowOfContext(context), message, duration);
}

void ToastQmlApi::success(QObject *context, const QString &message, int duration)
{
    AppToast::success(windowOfContext(context), message, duration);
}

void ToastQmlApi::warning(QObject *context, const QString &message)
{
    AppToast::warning(windowOfContext(context), message);
}

void ToastQmlApi::error(QObject *context, const QString &message)
{
    AppToast::error(windowOfContext(context), message);
}

ToastStyle ToastQmlApi::style(AppPalette *palette, int kind) const
{
    return palette ? toastStyle(palette->colors(), typeOf(kind)) : ToastStyle{};
}

QVariantMap ToastQmlApi::layout(double width, double height, double keyboardHeight) const
{
    // No shell of this client lifts its content above an on-screen keyboard, and desktop windows
    // have no system side inset.
    const ToastLayout l = toastLayout(QSizeF(width, height), 0, keyboardHeight, false);
    return {{QStringLiteral("sideMargin"), l.sideMargin},   {QStringLiteral("topMargin"), l.topMargin},
            {QStringLiteral("bottomMargin"), l.bottomMargin}, {QStringLiteral("maxCardWidth"), l.maxCardWidth},
            {QStringLiteral("fillsWidth"), l.fillsWidth},     {QStringLiteral("mobile"), l.mobile}};
}

QFont ToastQmlApi::font(double pixelSize, int weight) const
{
    AppTextStyle style;
    style.families = AppTheme::fontFamilies();
    style.size = pixelSize;
    style.weight = weight;
    return style.toFont();
}
