#include "quiet_logging.h"

#include <QLoggingCategory>
#include <cstring>

namespace {
QLoggingCategory::CategoryFilter previousFilter = nullptr;

void filter(QLoggingCategory *category)
{
    if (previousFilter)
        previousFilter(category);
    if (std::strncmp(category->categoryName(), "qt.httpserver", 13) == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}
} // namespace

void QuietLogging::install()
{
    static const bool installed = [] {
        previousFilter = QLoggingCategory::installFilter(filter);
        return true;
    }();
    (void)installed;
}
