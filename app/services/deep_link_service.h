#pragma once

#include "korvel_app_export.h"
#include "models/parsed_link.h"
#include "services/link_uri.h"

#include <QString>
#include <optional>

// The grammar of every link the client recognises: its own scheme, links on the product's web
// hosts (AppSettings::linkHosts), short forms a person types or pastes, the internal forms
// message formatting writes and the markup tags. Pure and stateless.
//
// The "FromString" parsers take raw text and find their kind's forms anywhere in it; the URI
// parsers take a link already read with a scheme and look only at its path and query (and the
// host of the app's own scheme), on any host. Every id is above 0 and fits 64 bits; every code
// is a safe code.
class KORVEL_APP_EXPORT DeepLinkService {
public:
    static std::optional<QString> parseInviteCodeFromString(const QString &text);
    static std::optional<QString> parseUserInviteCodeFromString(const QString &text);
    static std::optional<QString> parseGiftCodeFromString(const QString &text);
    static std::optional<GroupLink> parseGroupLinkFromString(const QString &text);
    static std::optional<qint64> parseAcademyIdFromString(const QString &text);
    static std::optional<qint64> parseChannelIdFromString(const QString &text);
    static std::optional<MessageLink> parseMessageLinkFromString(const QString &text);
    static std::optional<ForumPostLink> parseForumPostLinkFromString(const QString &text);
    static std::optional<qint64> parseEventIdFromString(const QString &text);
    static std::optional<TeachingLink> parseTeachingLinkFromString(const QString &text);

    static std::optional<QString> parseInviteCode(const LinkUri &uri);
    static std::optional<QString> parseUserInviteCode(const LinkUri &uri);
    static std::optional<QString> parseGiftCode(const LinkUri &uri);
    static std::optional<GroupLink> parseGroupLink(const LinkUri &uri);
    static std::optional<qint64> parseAcademyId(const LinkUri &uri);
    static std::optional<qint64> parseEventId(const LinkUri &uri);

    // 1 to 128 ASCII letters, digits, "_" or "-" after trimming.
    static bool isSafeCode(const std::optional<QString> &value);
    // Trimmed, or none when absent or empty.
    static std::optional<QString> cleanNonEmpty(const std::optional<QString> &value);
    static bool isAuthCallbackUri(const LinkUri &uri);

    // The text trimmed and without quotes, read as a browser reads it ("\" is "/" in a web
    // address); none unless it begins with a scheme.
    static std::optional<LinkUri> readUri(const QString &text);

    // The kind of a link with a scheme, in the order the dispatch tries them.
    static ParsedLink classifyUri(const LinkUri &uri);
    // The kind of text without a scheme, each kind by its text parser.
    static ParsedLink classifyText(const QString &text);
    // classifyUri when the text reads as a URI with a scheme, else classifyText.
    static ParsedLink classify(const QString &text);
};
