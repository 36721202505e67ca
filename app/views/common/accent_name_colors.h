#pragma once

#include <QColor>
#include <QHash>
#include <QList>

class AppColors;

// The two process-wide colour caches of accent-coloured names. Each holds at most 256 entries
// and evicts the oldest inserted one (a hit does not refresh its age); the key is the hash of the
// inputs itself, so collisions are not guarded.
class AccentNameColors {
public:
    static constexpr int kCapacity = 256;

    // The accent harmonised with the palette and made readable on the surface.
    static QColor resolvedColor(const QColor &accent, const QColor &surface, const AppColors &palette);
    // The colour made readable (4.5:1) on the elevated surface of emerald dark or sage light.
    static QColor ensureLegible(const QColor &color, bool darkSurface);
    static void clearColorCache();

    // For tests: how many entries each cache holds.
    static int resolvedCount();
    static int legibleCount();
    static bool isResolvedCached(const QColor &accent, const QColor &surface, const AppColors &palette);
};
