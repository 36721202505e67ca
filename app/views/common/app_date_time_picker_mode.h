#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the date-time picker asks for.
namespace AppDateTimePickerMode {
Q_NAMESPACE
QML_ELEMENT
enum Mode { Time, Date, DateTime };
Q_ENUM_NS(Mode)
} // namespace AppDateTimePickerMode
