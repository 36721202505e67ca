#include "views/common/accent_name_colors.h"

#include "config/app_colors.h"
#include "config/app_theme.h"


namespace {
// A bounded map that forgets in insertion order.
struct AccentNameFifoCache {
    QHash<size_t, QColor> values;
    QList<size_t> order;

    const QColor *find(size_t key) const
    {
        const auto it = values.constFind(key);
        return it == values.constEnd() ? nullptr : &*it;
    }
    void insert(size_t key, const QColor &value)
    {
        if (values.size() >= AccentNameColors::kCapacity && !order.isEmpty())
            values.remove(order.takeFirst());
        values.insert(key, value);
        order.append(key);
    }
    void clear()
    {
        values.clear();
        order.clear();
    }
};

AccentNameFifoCache &resolvedCache()
{
    static AccentNameFifoCache cache;
    return cache;
}

AccentNameFifoCache &legibleCache()
{
    static AccentNameFifoCache cache;
    return cache;
}

size_t combine(std::initializer_list<size_t> parts)
{
    return qHashRange(parts.begin(), parts.end(), 0x4b6f7276u);
}

size_t resolvedKey(const QColor &accent, const QColor &surface, const AppColors &palette)
{
    return combine({accent.rgba(), surface.rgba(), palette.primary.rgba(), palette.surface.rgba(), size_t(palette.isLight() ? 1 : 0)});
}
} // namespace

bool AccentNameColors::isResolvedCached(const QColor &accent, const QColor &surface, const AppColors &palette)
{
    return resolvedCache().find(resolvedKey(accent, surface, palette)) != nullptr;
}

QColor AccentNameColors::resolvedColor(const QColor &accent, const QColor &surface, const AppColors &palette)
{
    const size_t key = resolvedKey(accent, surface, palette);
    AccentNameFifoCache &cache = resolvedCache();
    if (const QColor *hit = cache.find(key))
        return *hit;
    const QColor result = AppColors::readableOn(palette.harmonizeColor(accent), surface);
    cache.insert(key, result);
    return result;
}

QColor AccentNameColors::ensureLegible(const QColor &color, bool darkSurface)
{
    const size_t key = combine({color.rgba(), size_t(darkSurface ? 1 : 0)});
    AccentNameFifoCache &cache = legibleCache();
    if (const QColor *hit = cache.find(key))
        return *hit;
    const AppColors &reference = AppTheme::getColors(darkSurface ? ThemeType::emeraldDark : ThemeType::sageLight);
    const QColor result = AppColors::readableOn(color, reference.backgroundFloating);
    cache.insert(key, result);
    return result;
}

void AccentNameColors::clearColorCache()
{
    resolvedCache().clear();
    legibleCache().clear();
}

int AccentNameColors::resolvedCount()
{
    return int(resolvedCache().values.size());
}

int AccentNameColors::legibleCount()
{
    return int(legibleCache().values.size());
}
