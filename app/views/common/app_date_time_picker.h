#pragma once

#include "views/common/app_date_time_picker_model.h"
#include "views/common/app_date_time_picker_result.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <utility>

// The one modal that asks for a date, a time of day, or both. It opens through the overlay host
// of the context's window: as a bottom sheet on windows that use sheets, else as a card dialog
// of its own frame (AppDateTimePickerDialogFrame) over the whole window. It completes with the
// result of Select, or with nothing when the user cancels or dismisses it (or the window is
// gone).
//
// From QML the same entry takes a callback, called as callback(result, dismissed) unless the
// context item was destroyed first, and returns the overlay's id (0 when nothing opened):
//   AppDateTimePicker.show(context, mode, showRelativeToggle, {initialDateTime, initialHour,
//                          initialMinute, firstDate, lastDate, title}, callback)
class AppDateTimePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using Options = AppDateTimePickerModel::Options;

    static const QUrl &viewUrl();
    static const QUrl &dialogFrameUrl();

    explicit AppDateTimePicker(QObject *parent = nullptr) : QObject(parent) {}

    static QCoro::Task<std::optional<AppDateTimePickerResult>> show(QPointer<QObject> context, Options options);
    // The chosen day at local midnight (the clock values dropped).
    static QCoro::Task<std::optional<QDateTime>> pickDate(QPointer<QObject> context, std::optional<QDateTime> firstDate,
                                                          std::optional<QDateTime> initialDate,
                                                          std::optional<QDateTime> lastDate);
    static QCoro::Task<std::optional<QTime>> pickTime(QPointer<QObject> context, std::optional<QTime> initialTime);
    // With the relative card and no initial values; the composer inserts the tag and a space.
    static QCoro::Task<std::optional<AppDateTimePickerResult>> pickTimestampMention(QPointer<QObject> context,
                                                                                    AppDateTimePickerMode::Mode mode);

    // The view's initial properties for these options.
    static QVariantMap viewProperties(const Options &options, bool isSheet);
    // Which route and properties the picker opens with in a window of this size.
    static std::pair<QUrl, QVariantMap> route(const Options &options, double windowWidth, double windowHeight);
    // The result a route closed with; nothing for a dismissal or a value of another kind.
    static std::optional<AppDateTimePickerResult> resultOf(const std::optional<QVariant> &value);

    Q_INVOKABLE int show(QObject *context, int mode, bool showRelativeToggle, const QVariantMap &options,
                         const QJSValue &callback);
    // The dialog frame's size rules (see AppDateTimePickerModel).
    Q_INVOKABLE static double dialogWidth(double windowWidth, double windowHeight)
    {
        return AppDateTimePickerModel::dialogWidth(windowWidth, windowHeight);
    }
    Q_INVOKABLE static double dialogMaxHeight(double windowHeight, double keyboardInset)
    {
        return AppDateTimePickerModel::dialogMaxHeight(windowHeight, keyboardInset);
    }
};
