#pragma once

#include "korvel_app_export.h"

#include <QString>

// Which picture addresses message content may make the client fetch: markdown images, sticker
// codes and the picture part of custom emoji tags.
class KORVEL_APP_EXPORT MarkupMedia {
public:
    // Still pictures from message content decode at most this wide.
    static constexpr int kMaxDecodeWidth = 720;

    // https with a host and no user information; or http to the configured backend (same host
    // and port) while that backend is a loopback address, as in local runs.
    static bool isAllowedMediaUrl(const QString &url);
};
