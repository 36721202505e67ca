#include "views/links/deep_link_fetch_result.h"

#include "services/api_response.h"

DeepLinkFetchResult DeepLinkFetchResult::success(QVariant value)
{
    DeepLinkFetchResult r;
    r.value = std::move(value);
    return r;
}

DeepLinkFetchResult DeepLinkFetchResult::connectivity(std::optional<QString> errorMessage, bool isServerUnavailable)
{
    DeepLinkFetchResult r;
    r.isConnectivityError = true;
    r.isServerUnavailable = isServerUnavailable;
    r.errorMessage = std::move(errorMessage);
    return r;
}

DeepLinkFetchResult DeepLinkFetchResult::notFound(std::optional<QString> errorMessage)
{
    DeepLinkFetchResult r;
    r.errorMessage = std::move(errorMessage);
    return r;
}

DeepLinkFetchResult DeepLinkFetchResult::fromApiResponse(const ApiResponse &response,
                                                         const std::function<std::optional<QVariant>(const ApiResponse &)> &parse,
                                                         const QString &notFoundMessage)
{
    const int status = response.statusCode();
    if (status >= 200 && status <= 299) {
        std::optional<QVariant> parsed = parse ? parse(response) : std::nullopt;
        return parsed ? success(std::move(*parsed)) : notFound(notFoundMessage);
    }
    if (response.isConnectivityOrTransientError()) {
        const QString message = response.errorMessage();
        return connectivity(message.isEmpty() ? std::nullopt : std::optional<QString>(message), status >= 500);
    }
    return notFound(notFoundMessage);
}
