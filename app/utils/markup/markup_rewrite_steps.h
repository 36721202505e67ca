#pragma once

#include "korvel_app_export.h"
#include "l10n/app_localizations.h"
#include "utils/markup/markup_rewrite_text.h"

#include <QString>
#include <optional>

// The rewrite steps the message view's and the forum view's formatters share. Each checks its
// trigger texts first and tells whether it changed the text. With `protect`, what a step wrote
// is set aside from the steps after it (the forum view).
class KORVEL_APP_EXPORT MarkupRewriteSteps {
public:
    // "[" + escaped label + "](" + target + ")".
    static QString markdownLink(const QString &label, const QString &target);
    // "](" right before `start`: already a markdown link's target.
    static bool isLinkTarget(const QString &text, qsizetype start);
    // A timestamp tag's link, style "f" when none is written; nothing when the seconds give no date.
    static std::optional<QString> timestampLink(const QString &seconds, const QString &written, const AppLocalizations &l10n);

    // Forum post links, labelled with the post's number.
    static bool forumPostLinks(MarkupRewriteText &text, const AppLocalizations &l10n, bool protect);
    // Message links, labelled "💬 Message #" + id.
    static bool messageLinks(MarkupRewriteText &text, bool protect);
};
