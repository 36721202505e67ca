#pragma once

#include "korvel_app_export.h"

#include <QDateTime>
#include <functional>
#include <optional>

// A second back press within 2 seconds (2 seconds exactly included) leaves the application;
// the first one shows a short notice. The time of the last notice is process-wide.
class KORVEL_APP_EXPORT AppBackHandler {
public:
    static constexpr qint64 windowMs = 2000;
    static constexpr int toastMs = 2000;

    enum class Outcome { toastShown, sentToBackground };

    // Shows `text` for toastMs; none: nothing is shown.
    using ShowToast = std::function<void(const QString &text, int durationMs)>;

    static Outcome handleDoubleBackToExit(const ShowToast &showToast);
    // Asks the platform to close the root navigation; on the desktop the window is hidden to
    // the tray, or minimised where there is no tray.
    static void sendToBackground();
    // Forgets the last press (tests).
    static void reset();
};
