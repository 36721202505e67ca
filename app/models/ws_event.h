#pragma once

#include "korvel_app_export.h"
#include "models/ordered_json.h"

#include <QByteArrayView>
#include <QJsonObject>
#include <QString>
#include <optional>

// The envelope of every real-time socket frame: type `t`, data object `d`, sequence `s`.
struct KORVEL_APP_EXPORT WsEvent {
    QString t;
    std::optional<QJsonObject> d;
    qint64 s = 0;

    // None when `t`, `s` or `ts` holds a value of the wrong type: the frame is dropped. A parsed
    // object no longer tells 3.0 from 3 (Qt keeps integral numbers as integers); decode() does.
    static std::optional<WsEvent> fromJson(const QJsonObject &json);
    // One text frame; none for anything that is not a JSON object, or whose `s` or `ts` is not
    // written as an integer, or is rejected as above.
    static std::optional<WsEvent> decode(QByteArrayView frame);
    static std::optional<WsEvent> decode(const QString &frame);

    // An outgoing frame: `t`, then `d` when present (never `s` or `ts`).
    OrderedJson toJson() const;
    QString encode() const;
    QString toString() const;

    bool operator==(const WsEvent &) const = default;
};
