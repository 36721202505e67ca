#pragma once

#include "korvel_app_export.h"

#include <QHash>
#include <QString>
#include <optional>

// The stored form of an account's direct-message read checkpoints: one preferences entry per
// account holding a JSON object from partner id (decimal text) to the last read message id.
namespace DmReadCheckpoints {

KORVEL_APP_EXPORT QString keyFor(qint64 userId);

// The entries whose key is an integer and whose value is a number; none when the text is not
// a JSON object (the reason goes to `error`). Empty text reads as no entries.
KORVEL_APP_EXPORT std::optional<QHash<qint64, qint64>> parse(const QString &text, QString *error = nullptr);

KORVEL_APP_EXPORT QString serialize(const QHash<qint64, qint64> &lastReadByPartner);

} // namespace DmReadCheckpoints
