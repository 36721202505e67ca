#pragma once

#include "config/app_colors.h"

#include <QColor>
#include <QVariant>
#include <optional>

// The colours an icon card or an info chip shows, from the caller's optional colours and the
// palette's fallbacks. A colour the caller leaves out is nullopt (undefined in QML).
class CardColors {
public:
    using Color = std::optional<QColor>;

    struct IconCard {
        Color background, hoverBackground, activeBackground;
        Color icon, hoverIcon, activeIcon;
        bool transparentWhenIdle = false;
        bool active = false;
    };

    struct Chip {
        Color background, hoverBackground;
        Color text, hoverText;
        Color icon, hoverIcon;
    };

    static QColor iconCardBackground(const AppColors &p, const IconCard &in, bool highlighted);
    static QColor iconCardIcon(const AppColors &p, const IconCard &in, bool highlighted);
    // The light shadow falls only in light themes and never from a transparent background.
    static QList<AppShadow> iconCardShadow(const AppColors &p, bool showLightShadow, const QColor &shownBackground);

    static QColor chipBackground(const AppColors &p, const Chip &in, bool highlighted);
    static QColor chipText(const AppColors &p, const Chip &in, bool highlighted);
    static QColor chipIcon(const AppColors &p, const Chip &in, bool highlighted);

    // A colour from QML: undefined, null or anything that is no colour reads as none.
    static Color colorFrom(const QVariant &v);
};
