#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

// What is handed to the system's share sheet.
struct ShareRequest {
    QString subject;
    QString text;
    QStringList files; // local paths
};

// The share sheet's answer. `unavailable`: this system has no share sheet; the fallback ran
// and `message` tells the user what happened instead.
struct ShareResult {
    enum class Status { success, dismissed, unavailable };
    Status status = Status::unavailable;
    QString message;
};

// The system share sheet. Windows has one; this build has none, and its fallback puts the
// text (else the file paths) on the clipboard and says so.
class KORVEL_APP_EXPORT ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual QCoro::Task<ShareResult> share(ShareRequest request) = 0;

    // The platform's sheet, unless a test installed another.
    static ShareSheet &current();
    // nullptr restores the platform's sheet.
    static void setOverride(ShareSheet *sheet);
};

// Hands the request to the share sheet unchanged and answers its result.
KORVEL_APP_EXPORT QCoro::Task<ShareResult> shareWithContext(QString subject, std::optional<QString> text = std::nullopt,
                                                            QStringList files = {});
