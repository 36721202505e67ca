#pragma once

#include "korvel_app_export.h"

#include <QList>
#include <QString>
#include <functional>

// A message field's value: its text, its selection (base and extent; -1 when none) and the range
// an input method is composing (-1 when none).
struct KORVEL_APP_EXPORT MentionEditValue {
    QString text;
    int selectionBase = -1;
    int selectionExtent = -1;
    int composingStart = -1;
    int composingEnd = -1;

    bool selectionValid() const { return selectionBase >= 0 && selectionExtent >= 0; }
    bool composing() const { return composingStart >= 0 && composingEnd > composingStart; }
    bool operator==(const MentionEditValue &) const = default;
};

// Where one atomic token stands: [start, end).
struct KORVEL_APP_EXPORT MentionAtomicRange {
    qsizetype start = 0;
    qsizetype end = 0;
};

// The value setter's rules for atomic tokens (custom emoji): an edit that cuts into one removes
// it whole, unless the new text holds a token covering the edit (a tag pasted or completed as a
// whole); the caret and the selection ends never rest inside one. Everything else is kept.
class KORVEL_APP_EXPORT MentionEditReconciler {
public:
    using TokenFinder = std::function<QList<MentionAtomicRange>(const QString &text)>;
    static MentionEditValue apply(const MentionEditValue &stored, const MentionEditValue &next, const TokenFinder &tokens);
};
