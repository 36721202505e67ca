#pragma once

#include "main/host_channel.h"

#include <QStringList>
#include <QVariantMap>

// The host's native channel for tests: records every call and answers from `answers` by method
// name (a missing name answers "not implemented"); detaches when it goes.
class RecordingHost {
public:
    RecordingHost()
    {
        HostChannel::setCaller([this](QString method, QVariant arguments) -> QCoro::Task<MethodResult> {
            calls.append(method);
            if (method == QLatin1String("showNotification"))
                payloads.append(arguments.toMap());
            if (!answers.contains(method))
                co_return MethodResult::notImplemented();
            co_return MethodResult::success(answers.value(method));
        });
    }
    ~RecordingHost() { HostChannel::setCaller({}); }

    int count(const QString &method) const { return int(calls.count(method)); }

    QVariantMap answers{{QStringLiteral("isWindowFocused"), false},
                        {QStringLiteral("showNotification"), true},
                        {QStringLiteral("flashWindowAttention"), true},
                        {QStringLiteral("stopWindowAttention"), true},
                        {QStringLiteral("bringToFront"), true},
                        {QStringLiteral("showNoActivate"), true}};
    QStringList calls;
    QList<QVariantMap> payloads;
};
