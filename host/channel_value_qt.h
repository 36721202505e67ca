#pragma once

#include "channel_value.h"

#include <QString>
#include <QVariant>
#include <string_view>

// The Qt side of a channel value: QVariant at the MethodChannel, ChannelValue in the host.
namespace ChannelValueQt {

QVariant toVariant(const ChannelValue &value);
// Types outside the channel's set (dates, colours, objects) arrive as null.
ChannelValue fromVariant(const QVariant &value);

inline QString qstr(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

} // namespace ChannelValueQt
