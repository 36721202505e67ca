#pragma once

#include "models/academy.h"

#include <QList>

// The shared academies bar: each academy once, in the order given, and how many show folded.
class SharedAcademiesRules {
public:
    static constexpr int kFoldedCount = 3;

    static QList<Academy> uniqueAcademies(const QList<Academy> &academies);
    static QList<Academy> shown(const QList<Academy> &unique, bool expanded);
    static bool hasToggle(int uniqueCount) { return uniqueCount > kFoldedCount; }
    // First grapheme of the name upper-cased, "?" for an empty name.
    static QString tileLetter(const QString &name);
};
