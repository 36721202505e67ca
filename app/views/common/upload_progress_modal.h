#pragma once

#include "korvel_app_export.h"
#include "services/upload_progress_presenter.h"

#include <QPointer>

class QQuickWindow;
class UploadProgressHolder;

// The upload progress modal over the active window, one upload at a time: a new upload closes
// the modal of the one before it.
class KORVEL_APP_EXPORT UploadProgressModal : public UploadProgressPresenter {
public:
    void show(const QString &fileName, qint64 fileSize, std::function<void()> cancel) override;
    void publish(const UploadProgressState &state) override;
    void close() override;

    // The focused Qt Quick window, else the first visible one; none shows nothing.
    static QQuickWindow *activeWindow();

private:
    QPointer<UploadProgressHolder> m_holder;
};
