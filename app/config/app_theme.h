#pragma once

#include "config/app_colors.h"
#include "config/theme_type.h"

class AppTheme {
public:
    // Built once per type and cached; never fails.
    static const AppColors &getColors(ThemeType type);
};
