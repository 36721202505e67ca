#pragma once

#include <QString>
#include <QVariant>

// One call crossing a method channel: the method's name and its (copied) arguments.
struct MethodCall {
    QString method;
    QVariant arguments;
};
