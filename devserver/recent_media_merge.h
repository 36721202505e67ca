#pragma once

#include <QJsonObject>
#include <QString>
#include <variant>

// The server side of the recent-media sync: a PATCH of the user with "merge_recent_media" puts
// the sent uses on top of the account's stored lists instead of replacing them.
namespace RecentMediaMerge {
inline constexpr int kListLimit = 36;
// The patch to apply: merge keys removed and each sent list merged with `user`'s; a patch
// without "merge_recent_media" comes back unchanged. An error text when the merge is refused.
std::variant<QJsonObject, QString> resolve(const QJsonObject &patch, const QJsonObject &user);
}
