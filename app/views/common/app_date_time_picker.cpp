#include "views/common/app_date_time_picker.h"

#include "config/app_haptics.h"
#include "config/screen_size.h"
#include "config/theme.h"
#include "views/common/app_bottom_sheet.h"
#include "views/common/app_dialog.h"
#include "views/common/overlay_host.h"

#include <QQuickWindow>

using namespace ModalPresenting;

const QUrl &AppDateTimePicker::viewUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/AppDateTimePickerView.qml"));
    return url;
}

const QUrl &AppDateTimePicker::dialogFrameUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/AppDateTimePickerDialogFrame.qml"));
    return url;
}

QVariantMap AppDateTimePicker::viewProperties(const Options &options, bool isSheet)
{
    QVariantMap p{{QStringLiteral("mode"), int(options.mode)},
                  {QStringLiteral("showRelativeToggle"), options.showRelativeToggle},
                  {QStringLiteral("title"), options.title},
                  {QStringLiteral("isSheet"), isSheet}};
    if (options.initialDateTime && options.initialDateTime->isValid())
        p.insert(QStringLiteral("initialDateTime"), *options.initialDateTime);
    if (options.initialTime && options.initialTime->isValid()) {
        p.insert(QStringLiteral("initialHour"), options.initialTime->hour());
        p.insert(QStringLiteral("initialMinute"), options.initialTime->minute());
    }
    if (options.firstDate && options.firstDate->isValid())
        p.insert(QStringLiteral("firstDate"), *options.firstDate);
    if (options.lastDate && options.lastDate->isValid())
        p.insert(QStringLiteral("lastDate"), *options.lastDate);
    return p;
}

std::pair<QUrl, QVariantMap> AppDateTimePicker::route(const Options &options, double windowWidth, double windowHeight)
{
    if (ScreenSize::shouldUseBottomSheet(windowWidth, windowHeight)) {
        SheetOptions sheet;
        sheet.backgroundColor = Theme::instance().palette().surface;
        return {AppBottomSheet::sheetRouteUrl(),
                AppBottomSheet::routeProperties(QVariant(viewUrl()), viewProperties(options, true), sheet)};
    }
    QVariantMap frame;
    putContent(frame, QVariant(viewUrl()), viewProperties(options, false));
    return {AppDialog::dialogRouteUrl(), AppDialog::modalRouteProperties(QVariant(dialogFrameUrl()), frame, ModalOptions{})};
}

std::optional<AppDateTimePickerResult> AppDateTimePicker::resultOf(const std::optional<QVariant> &value)
{
    if (!value || value->metaType() != QMetaType::fromType<AppDateTimePickerResult>())
        return std::nullopt;
    return value->value<AppDateTimePickerResult>();
}

QCoro::Task<std::optional<AppDateTimePickerResult>> AppDateTimePicker::show(QPointer<QObject> context, Options options)
{
    OverlayHost *host = OverlayHost::forContext(context.data());
    if (!host || !host->window())
        co_return std::nullopt;
    const auto [url, properties] = route(options, host->window()->width(), host->window()->height());
    if (url == AppBottomSheet::sheetRouteUrl())
        AppHaptics::bottomSheet();
    const QUrl component = url;
    const QVariantMap initial = properties;
    const OverlayHost::Result result = co_await host->open(component, initial, context);
    co_return resultOf(result);
}

QCoro::Task<std::optional<QDateTime>> AppDateTimePicker::pickDate(QPointer<QObject> context,
                                                                  std::optional<QDateTime> firstDate,
                                                                  std::optional<QDateTime> initialDate,
                                                                  std::optional<QDateTime> lastDate)
{
    Options options;
    options.mode = AppDateTimePickerMode::Date;
    options.initialDateTime = initialDate;
    options.firstDate = firstDate;
    options.lastDate = lastDate;
    const std::optional<AppDateTimePickerResult> result = co_await show(context, options);
    if (!result)
        co_return std::nullopt;
    co_return result->localMidnight();
}

QCoro::Task<std::optional<QTime>> AppDateTimePicker::pickTime(QPointer<QObject> context, std::optional<QTime> initialTime)
{
    Options options;
    options.mode = AppDateTimePickerMode::Time;
    options.initialTime = initialTime;
    const std::optional<AppDateTimePickerResult> result = co_await show(context, options);
    if (!result)
        co_return std::nullopt;
    co_return QTime(result->hour, result->minute);
}

QCoro::Task<std::optional<AppDateTimePickerResult>> AppDateTimePicker::pickTimestampMention(QPointer<QObject> context,
                                                                                            AppDateTimePickerMode::Mode mode)
{
    Options options;
    options.mode = mode;
    options.showRelativeToggle = true;
    const std::optional<AppDateTimePickerResult> result = co_await show(context, options);
    co_return result;
}

int AppDateTimePicker::show(QObject *context, int mode, bool showRelativeToggle, const QVariantMap &options,
                            const QJSValue &callback)
{
    Options o;
    o.mode = mode >= AppDateTimePickerMode::Time && mode <= AppDateTimePickerMode::DateTime
                 ? AppDateTimePickerMode::Mode(mode)
                 : AppDateTimePickerMode::DateTime;
    o.showRelativeToggle = showRelativeToggle;
    const auto dateOption = [&options](const char *key) -> std::optional<QDateTime> {
        const QDateTime v = options.value(QLatin1String(key)).toDateTime();
        return v.isValid() ? std::optional<QDateTime>(v) : std::nullopt;
    };
    o.initialDateTime = dateOption("initialDateTime");
    o.firstDate = dateOption("firstDate");
    o.lastDate = dateOption("lastDate");
    const std::optional<double> hour = numberOption(options, "initialHour");
    const std::optional<double> minute = numberOption(options, "initialMinute");
    if (hour && *hour >= 0 && *hour < 24)
        o.initialTime = QTime(int(*hour), minute && *minute >= 0 && *minute < 60 ? int(*minute) : 0);
    o.title = options.value(QStringLiteral("title")).toString();

    OverlayHost *host = OverlayHost::forContext(context);
    const QQuickWindow *window = host ? host->window() : nullptr;
    const auto [url, properties] = route(o, window ? window->width() : 0, window ? window->height() : 0);
    if (url == AppBottomSheet::sheetRouteUrl())
        AppHaptics::bottomSheet();
    return startWithCallback(this, context, url, properties, callback, [](const OverlayHost::Result &result) {
        const std::optional<AppDateTimePickerResult> r = resultOf(result);
        return r ? QVariant::fromValue(*r) : QVariant();
    });
}
