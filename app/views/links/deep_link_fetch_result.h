#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class ApiResponse;

// The outcome of one attempt at fetching a link's target: the target, a failure for lack of
// connection (or a transient or 5xx server fault), or "not found".
struct KORVEL_APP_EXPORT DeepLinkFetchResult {
    std::optional<QVariant> value;
    bool isConnectivityError = false;
    bool isServerUnavailable = false;
    std::optional<QString> errorMessage;

    static DeepLinkFetchResult success(QVariant value);
    static DeepLinkFetchResult connectivity(std::optional<QString> errorMessage = std::nullopt, bool isServerUnavailable = false);
    static DeepLinkFetchResult notFound(std::optional<QString> errorMessage = std::nullopt);
    // 2xx: the parsed value, or not found when it does not parse; a connectivity or transient
    // failure; anything else (401, 403, 404, 500, ...) is not found.
    static DeepLinkFetchResult fromApiResponse(const ApiResponse &response,
                                               const std::function<std::optional<QVariant>(const ApiResponse &)> &parse,
                                               const QString &notFoundMessage);
};
