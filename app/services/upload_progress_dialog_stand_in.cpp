#include "services/upload_progress_dialog_stand_in.h"

UploadProgressDialogStandIn::Record &UploadProgressDialogStandIn::record()
{
    static Record r;
    return r;
}

void UploadProgressDialogStandIn::show(const QString &fileName, qint64 fileSize, std::function<void()> cancel)
{
    Record &r = record();
    ++r.shown;
    r.fileName = fileName;
    r.fileSize = fileSize;
    r.cancel = std::move(cancel);
}

void UploadProgressDialogStandIn::publish(const UploadProgressState &state)
{
    record().states.append(state);
}

void UploadProgressDialogStandIn::close()
{
    ++record().closed;
}
