#pragma once

#include <QList>

// The entry a keyboard focus move by `step` (+1 down, -1 up) reaches among the focusable ones,
// wrapping at the ends. With nothing focused (current -1) down reaches the first and up the
// last. -1 when no entry can take the focus.
int nextFocusableEntry(const QList<bool> &focusable, int current, int step);
