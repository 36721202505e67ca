#pragma once

#include "korvel_app_export.h"
#include "services/attachment_pick_host.h"
#include "services/attachment_uploads.h"
#include "services/image_pick_flow_host.h"

#include <QCoroTask>
#include <optional>

// The flows that begin with a picker: files chosen for a message or post, one file for a given
// purpose, and a picture picked, cropped and uploaded (profile, academy, event and group images).
class KORVEL_APP_EXPORT UploadPickFlows {
public:
    struct CropTarget {
        QString purpose;
        CropShape shape = CropShapes::Circle;
        QString title; // empty: the shape's own title
        std::optional<qint64> academyId;
        std::optional<qint64> groupId;
    };

    static QCoro::Task<QList<QJsonObject>> pickAndUploadAttachments(AttachmentPickHost &host, AttachmentUploadView view,
                                                                    std::optional<qint64> channelId, int freeSlots,
                                                                    QStringList allowedExtensions = {},
                                                                    AttachmentPickHost::FileKind kind = AttachmentPickHost::FileKind::Any,
                                                                    QString purpose = QStringLiteral("chat"));
    static QCoro::Task<std::optional<QJsonObject>> pickAndUploadAttachment(AttachmentPickHost &host, AttachmentUploadView view,
                                                                           QString purpose, QStringList allowedExtensions = {},
                                                                           AttachmentPickHost::FileKind kind = AttachmentPickHost::FileKind::Any);
    // The uploaded picture's address; none when nothing was picked, the user cancelled or the
    // upload failed (an error was shown).
    static QCoro::Task<std::optional<QString>> pickCropAndUpload(ImagePickFlowHost &host, CropTarget target);
};
