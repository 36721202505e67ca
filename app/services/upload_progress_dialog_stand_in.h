#pragma once

#include "korvel_app_export.h"
#include "models/upload_progress_state.h"

#include <QList>
#include <QString>
#include <functional>

// Stands in for the upload progress dialog until the real one replaces it: records what it
// was shown and given, and hands the cancel action to whoever plays the user.
class KORVEL_APP_EXPORT UploadProgressDialogStandIn {
public:
    struct Record {
        int shown = 0;
        int closed = 0;
        QString fileName;
        qint64 fileSize = 0;
        QList<UploadProgressState> states;
        std::function<void()> cancel;
    };

    static void show(const QString &fileName, qint64 fileSize, std::function<void()> cancel);
    static void publish(const UploadProgressState &state);
    static void close();

    static Record &record();
    static void reset() { record() = Record(); }
};
