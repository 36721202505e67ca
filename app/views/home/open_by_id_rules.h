#pragma once

#include "korvel_app_export.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// The pure decisions of opening an academy, a channel or a post by id.
namespace OpenByIdRules {

// The join request behind a preview's Join: the invite's accept when a code is given, else the
// academy's member list. The code is one percent-encoded segment; a blank code counts as none.
// None when neither names anything.
KORVEL_APP_EXPORT std::optional<QString> academyJoinPath(qint64 academyId, const QString &inviteCode);

enum class JoinOutcome {
    joined,  // 2xx, or 409: already a member
    refused, // 403, 404, 410: final, the server's message is shown and nothing is posted again
    failed,  // anything else: may be tried again
};
KORVEL_APP_EXPORT JoinOutcome joinOutcome(int status);

// The academy of a channel answer: "academy_id", else the "id" of "academy"; an integer number
// or a text of decimal digits, exactly. 0 when missing or anything else.
KORVEL_APP_EXPORT qint64 channelAnswerAcademyId(const QJsonObject &answer);

} // namespace OpenByIdRules
