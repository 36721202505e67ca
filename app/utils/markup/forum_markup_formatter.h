#pragma once

#include "korvel_app_export.h"
#include "l10n/app_localizations.h"
#include "utils/markup/message_format_context.h"

#include <QList>
#include <QString>

// What the forum view formats a post or reply with.
struct ForumFormatContext {
    QList<Member> members;
    QList<Role> roles;
    QList<Channel> channels;
    QList<MarkupEvent> events;
    QList<MarkupGroup> groups; // the groups of the post's academy
};

// The forum view's reading of markup: code set aside; time tags, event tags (only with events),
// forum post and message links; then markdown links and bare URLs set aside; channel tags and
// names, "@everyone"/"@here", and finally names of people, roles and groups. Each recognised
// token becomes a markdown link to an in-app target with an escaped label. Unlike the message
// view, a "#" or "@" word that names nothing stays text, and code is never touched.
// The channel-name and name expressions are compiled once per set of names and kept (the last
// 50 sets), like the message view's; MentionFormatCache::clear empties them too. UI thread only.
class KORVEL_APP_EXPORT ForumMarkupFormatter {
public:
    static QString format(const QString &content, const ForumFormatContext &context,
                          const AppLocalizations &l10n = AppLocalizations::current());

    static void clearCaches();
    // Name expressions compiled so far; for tests.
    static quint64 patternCompilations();
};
