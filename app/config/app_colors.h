#pragma once

#include <QColor>

// The palette of one theme.
struct AppColors {
    QColor primary;
};
