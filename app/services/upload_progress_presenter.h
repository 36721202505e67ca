#pragma once

#include "korvel_app_export.h"
#include "models/upload_progress_state.h"

#include <QString>
#include <functional>

// What an upload shows while it runs. Uploads talk to this seam; the application's presenter
// opens the progress modal over the active window, tests install one that records.
class KORVEL_APP_EXPORT UploadProgressPresenter {
public:
    virtual ~UploadProgressPresenter() = default;

    // `cancel` runs when the user asks to stop the upload.
    virtual void show(const QString &fileName, qint64 fileSize, std::function<void()> cancel) = 0;
    virtual void publish(const UploadProgressState &state) = 0;
    virtual void close() = 0;

    static UploadProgressPresenter &current();
    // nullptr restores the application's modal.
    static void setCurrent(UploadProgressPresenter *presenter);
};
