#pragma once

#include "korvel_app_export.h"
#include "utils/markup/markdown_code_ranges.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <optional>

// A text being rewritten pass after pass, with the ranges no pass may touch (code, links set
// aside) kept in step through every replacement.
class KORVEL_APP_EXPORT MarkupRewriteText {
public:
    using Range = MarkdownCodeRanges::Range;
    using Rewrite = std::function<std::optional<QString>(const QRegularExpressionMatch &)>;

    MarkupRewriteText(QString text, QList<Range> protectedRanges = {});

    const QString &text() const { return m_text; }
    // Where the ASCII `needle` first occurs, or -1.
    qsizetype indexOf(QLatin1StringView needle) const;
    bool contains(QLatin1StringView needle) const { return indexOf(needle) >= 0; }

    // Every match of `re` joins the protected ranges.
    void protect(const QRegularExpression &re);
    // Replaces every match that touches no protected range and for which `rewrite` gives a text;
    // true when anything was replaced. With `protectReplacements`, what was written is protected
    // from the passes after. Matching starts at `from` (a caller that knows no match starts
    // before it skips the head of the text; look-behinds still see it).
    bool replaceAll(const QRegularExpression &re, const Rewrite &rewrite, bool protectReplacements = false, qsizetype from = 0);

private:
    void mergeProtected(QList<Range> added);

    QString m_text;
    QList<Range> m_protected; // sorted, not overlapping
};
