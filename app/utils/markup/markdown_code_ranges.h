#pragma once

#include "korvel_app_export.h"

#include <QList>
#include <QStringView>

// Where markdown code stands in a text: fenced blocks ("```" or "~~~", closed by a like fence
// or the end), indented blocks (four spaces or a tab, after a blank line or at the start) and
// code spans (a backtick run up to the next run of the same length). Message formatting leaves
// these ranges as written.
class KORVEL_APP_EXPORT MarkdownCodeRanges {
public:
    struct Range {
        qsizetype start = 0;
        qsizetype end = 0; // one past the last character
        bool operator==(const Range &) const = default;
    };
    // Sorted, not overlapping.
    static QList<Range> find(QStringView text);
};
