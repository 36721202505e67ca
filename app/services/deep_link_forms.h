#pragma once

// The link readers without the checks for the kinds that take precedence over them. The
// classifier runs the kinds in precedence order, so by the time it asks one of these every
// earlier kind is known to be absent and need not be read again. Private to the grammar.
#include "models/parsed_link.h"
#include "services/link_uri.h"

#include <QString>
#include <optional>

namespace DeepLinkForms {
// The word is in the text, ASCII letters compared without case; no copy of the text is made.
bool containsWord(QStringView text, QLatin1StringView word);
// Where the word is first found at or after `from` in the same way, or -1.
qsizetype indexOfWord(QStringView text, QLatin1StringView word, qsizetype from = 0);
// Text is already prepared (trimmed, quotes removed).
QString prepared(const QString &text);
std::optional<ForumPostLink> forumPost(const QString &prepared);
// Forum posts known absent.
std::optional<MessageLink> message(const QString &prepared);
std::optional<TeachingLink> teaching(const QString &prepared);
// Voice invites, forum posts and messages known absent.
std::optional<qint64> channel(const QString &prepared);
// The text forms of these kinds as their public readers read them; with `uriKnownAbsent` the
// text is known to read as no link with a scheme, so that reading is skipped; with `prepared`
// the text is already prepared.
std::optional<GroupLink> groupText(const QString &text, bool uriKnownAbsent, bool prepared = false);
std::optional<QString> giftText(const QString &text, bool uriKnownAbsent, bool prepared = false);
std::optional<qint64> eventText(const QString &text, bool uriKnownAbsent, bool prepared = false);
std::optional<QString> userInviteText(const QString &text, bool uriKnownAbsent, bool prepared = false);
// Voice invites and teaching links known absent (a link with a scheme is read in full).
std::optional<qint64> academyText(const QString &prepared, bool uriKnownAbsent = false);
// Sign-in callbacks, voice invites and teaching links known absent.
std::optional<qint64> academyUri(const LinkUri &uri);
// Groups, voice invites, personal invites and gifts known absent (a link with a scheme is
// read in full).
std::optional<QString> inviteText(const QString &prepared, bool uriKnownAbsent = false);
// Sign-in callbacks, groups, voice invites, personal invites and gifts known absent.
std::optional<QString> inviteUri(const LinkUri &uri);
// DeepLinkService::classifyUri with the link's text already prepared.
ParsedLink classifyUri(const LinkUri &uri, const QString &prepared);
// The URI readers of these kinds with sign-in callbacks known absent.
std::optional<GroupLink> groupUri(const LinkUri &uri);
std::optional<QString> giftUri(const LinkUri &uri);
std::optional<qint64> eventUri(const LinkUri &uri);
std::optional<QString> userInviteUri(const LinkUri &uri);
} // namespace DeepLinkForms
