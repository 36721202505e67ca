#pragma once

#include "korvel_app_export.h"
#include "models/parsed_link.h"
#include "services/link_uri.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QCoroTask>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class AppTimer;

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

    // The link kept for a kind while its handler is missing; read again by the grammar it gives
    // back the same kind and payload. Empty for a link of no kind.
    static QString storedLinkFor(const ParsedLink &link);
    // Two links with the same key within the debounce window open once.
    static QString debounceKeyFor(const ParsedLink &link);

    // ---- The dispatch: one process-wide instance hands each link to its kind's handler. ----
    //
    // Links come from the command line (init), from a second start of the program (the host's
    // "onForwardedLinks"; the scheme handler starts the program with the link, so scheme links
    // arrive the same way), from views and from the link stored at an earlier moment. While a
    // kind has no handler its newest link waits in memory, and the newest of all in the
    // preferences store for 24 hours.
    static constexpr int debounceMs = 1500;
    static constexpr qint64 storedLinkMaxAgeMs = 24LL * 60 * 60 * 1000;
    // Without a shown window no frame comes: hand over after this at the latest.
    static constexpr int uiReadyFallbackMs = 250;

    static inline const QString storedLinkKey = QStringLiteral("pending_deep_link_uri_v1");
    static inline const QString storedLinkTimeKey = QStringLiteral("pending_deep_link_ts_v1");
    static inline const QString olderUserInviteKey = QStringLiteral("pending_user_invite_code_v1");
    static inline const QString olderUserInviteTimeKey = QStringLiteral("pending_user_invite_ts_v1");

    // What the dispatch asks of the rest of the application; tests replace each part.
    struct Dependencies {
        // Restore, show and focus the main window and ask the host to bring it up.
        std::function<void()> bringWindowToFront;
        // Fresh connections and a reachability wake-up before an outside link is handled.
        std::function<void()> prepareNetwork;
        // Runs the callback once the next frame of the views is drawn (or after the fallback).
        std::function<void(std::function<void()>)> runWhenUiReady;
        AppTimer *timer = nullptr; // nullptr: AppTimer::current()
    };

    using Handler = std::function<void(const ParsedLink &link)>;
    // A handler's owner tells registrations apart: unregistering with another owner does nothing.
    using Owner = const void *;

    DeepLinkService();
    explicit DeepLinkService(Dependencies dependencies);
    ~DeepLinkService();
    DeepLinkService(const DeepLinkService &) = delete;
    DeepLinkService &operator=(const DeepLinkService &) = delete;

    static DeepLinkService &instance();

    // The start: the arguments (the first one that is a link), the forwarded links of later
    // starts from now on, then the stored link.
    QCoro::Task<void> init(QStringList arguments);
    // A link with a scheme: true when it is of a kind (dispatched, held, or a dropped repeat).
    bool handleUri(const QString &link, bool persistIfUnhandled = true);
    // Pasted, typed or command-line text.
    bool handleRawLink(const QString &text);
    // Links the host forwarded from a second start: a list of texts, each offered to the
    // grammar only.
    void handleForwardedLinks(const QVariant &arguments);
    // Takes the host's forwarded links from now on (init does too; start-up calls it early so
    // that a second start during start-up is not lost).
    void listenForForwardedLinks();
    bool hasPendingDeepLink() const;

    void registerHandler(ParsedLink::Kind kind, Owner owner, Handler handler);
    void unregisterHandler(ParsedLink::Kind kind, Owner owner);
    bool hasHandler(ParsedLink::Kind kind) const;

    // Restores the stored link when its handler is there (else holds it); completes when done.
    QCoro::Task<void> restorePersistedDeepLink();

private:
    struct Dispatch;
    void onDetected(ParsedLink link, bool persistIfUnhandled);
    bool shouldDebounce(const QString &key);
    void runWhenUiReady(std::function<void()> callback);
    bool canDispatchImmediately(const LinkUri &uri) const;
    QCoro::Task<void> persistPendingDeepLink(QString link);
    QCoro::Task<void> clearPersistedDeepLink();
    AppTimer &timer() const;

    std::unique_ptr<Dispatch> d;
};
