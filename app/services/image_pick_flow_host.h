#pragma once

#include "services/api_upload.h"
#include "views/common/crop_shape.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>
#include <optional>

// What the pick-crop flow needs from the screen that runs it: the file picker, the conversion's
// progress modal, an error toast and the cropper. A screen implements it over FileDialog and its
// modals; tests implement it with scripted answers.
class ImagePickFlowHost {
public:
    virtual ~ImagePickFlowHost() = default;

    // False once the calling view is gone: the flow then stops quietly.
    virtual bool mounted() const = 0;
    // One file with one of the extensions; none when cancelled.
    virtual QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) = 0;
    // Shows the modal without waiting; `built` runs each time its content is built.
    virtual void showConversionProgress(std::function<void()> built) = 0;
    virtual void closeConversionProgress() = 0;
    virtual void showError(const QString &message) = 0;
    // The written file, or none when the cropper was closed.
    virtual QCoro::Task<std::optional<QString>> openCropper(QByteArray source, CropShape shape, QString title) = 0;
    // The backend's conversion; the real one posts to the REST client.
    virtual QCoro::Task<UploadBinaryResult> convertVideo(QString path, QString contentType, ApiQueryParams query)
    {
        return ApiUpload::uploadFileForBinary(std::move(path), std::move(contentType), std::move(query));
    }
};
