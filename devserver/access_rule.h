#pragma once

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <optional>

struct DevContext;

// Who may call the REST interface: a presented bearer token must be a live backend token;
// writes always need one, reads only when the server requires sign-in. Health, the sign-in
// exchanges, the update feed and its files are public.
namespace AccessRule {
std::optional<QHttpServerResponse> check(const QHttpServerRequest &request, DevContext &context);

QByteArray header(const QHttpServerRequest &request, const QByteArray &name);
// The token of an "Authorization: Bearer ..." header; empty when there is none.
QString bearerToken(const QHttpServerRequest &request);
} // namespace AccessRule
