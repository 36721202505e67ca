// Feeds arbitrary bytes through the decoding of REST answers: the headers, the retry-after
// value, the body as strict UTF-8 and as JSON, the error texts read from it, and whether a
// cacheable read's answer may replace its snapshot.
// Input: a content-type line, a retry-after line, then the body (the whole input is the body
// when it has fewer lines).
#include "fuzz_checks.h"
#include "services/api_exchange.h"
#include "services/api_response.h"
#include "services/api_routes.h"
#include "services/api_upload.h"
#include "services/auth_http.h"

#include <QJsonDocument>
#include <array>

namespace {

// The cacheable reads of each kind, and one that is not cacheable at all.
constexpr std::array<const char *, 3> kPaths = {"/api/v1/friends", "/api/v1/events/3", "/api/v1/users/@me"};
constexpr std::array<int, 10> kStatuses = {0, 200, 400, 401, 403, 404, 413, 422, 429, 503};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype first = bytes.indexOf('\n');
    const qsizetype second = first < 0 ? -1 : bytes.indexOf('\n', first + 1);
    QByteArray contentType, retryAfter, body = bytes;
    if (second >= 0) {
        contentType = bytes.left(first);
        retryAfter = bytes.mid(first + 1, second - first - 1);
        body = bytes.mid(second + 1);
    }

    // The first value of a header wins, whatever the case of its name.
    const QHash<QString, QString> headers = ApiExchange::headersOf(
        {{"Content-Type", contentType}, {"Retry-After", retryAfter}, {"content-type", "text/html"}});
    fuzzRequire(headers.value(QStringLiteral("content-type")) == QString::fromLatin1(contentType));
    const std::optional<qint64> seconds = ApiExchange::parseRetryAfter(headers.value(QStringLiteral("retry-after")));

    const std::optional<QString> text = ApiExchange::decodeBody(body);
    for (const int status : {200, kStatuses[size % kStatuses.size()]}) {
        const ApiResponse response(status, text.value_or(QString()), std::nullopt, seconds, headers);
        (void)response.json();
        (void)response.jsonList();
        (void)response.header(QStringLiteral("Content-Type"));
        (void)response.header(QStringLiteral("X-Total-Public-Academies"));
        (void)response.isConnectivityOrTransientError();
        (void)response.errorMessage();
        for (const char *path : kPaths) {
            if (!ApiRoutes::isCacheableAnswer(QString::fromLatin1(path), response))
                continue;
            // Only a JSON document of the read's own kind is ever kept.
            const std::optional<QJsonValue> &decoded = response.decodedBody();
            fuzzRequire(decoded && (decoded->isArray() || decoded->isObject()));
            fuzzRequire(ApiRoutes::isCacheableRead(QString::fromLatin1(path)));
        }
    }
    (void)ApiRoutes::isJsonMediaType(QString::fromLatin1(contentType));

    // The other answers read from the network: a refused conversion and a sign-in exchange.
    (void)ApiUpload::binaryError(415, body);
    AuthHttpResult answer;
    answer.statusCode = 200;
    answer.body = body;
    (void)answer.jsonObject();
    return 0;
}
