#include "views/common/kit_font.h"

#include "config/app_text_style.h"
#include "config/app_theme.h"

QFont KitFont::of(double pixelSize, int weight)
{
    AppTextStyle style;
    style.families = AppTheme::fontFamilies();
    style.size = pixelSize;
    style.weight = weight;
    return style.toFont();
}
