#pragma once

#include "korvel_app_export.h"
#include "services/attachment_pick_host.h"
#include "views/common/file_dialog_picker.h"

// The attachment flows' picker over a view's window: the file dialog, filtered by the allowed
// extensions or else by the kind of file asked for.
class KORVEL_APP_EXPORT AttachmentPickWindowHost : public AttachmentPickHost {
public:
    explicit AttachmentPickWindowHost(QQuickItem *context) : m_files(context) {}

    bool mounted() const override { return m_files.mounted(); }
    QCoro::Task<QList<Picked>> pickFiles(bool multiple, QStringList allowedExtensions, FileKind kind) override;

    // The dialog's name filters: the extensions when given, else the kind's, with a catch-all last for Any.
    static QStringList nameFilters(const QStringList &allowedExtensions, FileKind kind);
    QObject *picker() const { return m_files.picker(); }

private:
    FileDialogPicker m_files;
};
