#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// Groups of the first sample academy that the group cards show, one for each join rule:
// 1600000000000000011 open, ...12 invite-only (invite "StudyInvite"), ...13 paid monthly,
// ...14 paid once, ...15 full (2 of 2).
namespace EmbedGroupFixtures {
std::optional<QJsonObject> byId(qint64 id);
std::optional<QJsonObject> byInvite(const QString &code);
}
