#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// What every embed card shares: how it reads outside values, checks outside codes and lets a
// load run on without being awaited.
namespace EmbedCardSupport {

// Invite and group invite codes: 1 to 128 of A-Z, a-z, 0-9, "_" and "-". Anything else never
// reaches a request.
KORVEL_APP_EXPORT bool isValidCode(const QString &code);

// A number truncated to an integer, a text read as a decimal integer, else none.
KORVEL_APP_EXPORT std::optional<qint64> readInteger(const QJsonValue &value);
// A text, a number written in decimal, else an empty text.
KORVEL_APP_EXPORT QString readText(const QJsonValue &value);

// The first user-perceived character of a text (a whole grapheme cluster), upper-cased.
KORVEL_APP_EXPORT QString firstGraphemeUpper(const QString &text);

// Runs the task to its end without anyone awaiting it.
KORVEL_APP_EXPORT void detach(QCoro::Task<void> task);

// The answer is still wanted: the card lives and still shows what the request was made for.
template<typename Pointer, typename Key>
bool isCurrent(const Pointer &card, const Key &requested, const Key &current)
{
    return !card.isNull() && requested == current;
}

} // namespace EmbedCardSupport
