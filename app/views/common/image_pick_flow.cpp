#include "views/common/image_pick_flow.h"

#include "services/image_cropper_helper.h"
#include "views/common/image_pick_window_host.h"

#include <QDebug>
#include <QPointer>
#include <QQuickItem>
#include <memory>

namespace {
QCoro::Task<> runImagePickFlow(QPointer<QQuickItem> context, CropShape shape, QString title, QJSValue callback)
{
    auto host = std::make_unique<ImagePickWindowHost>(context.data());
    const ImageCropperHelper::Result result = co_await ImageCropperHelper::pickCropAndCompress(*host, shape, title);
    if (result.failure)
        qDebug() << "[ImagePickFlow] pick failed:" << *result.failure;
    // The view is gone: nobody to tell.
    if (!context || !callback.isCallable())
        co_return;
    callback.call({QJSValue(result.path.value_or(QString()))});
}
} // namespace

void ImagePickFlow::pickCropAndCompress(QQuickItem *context, int shape, const QString &title, const QJSValue &callback)
{
    const CropShape cropShape = shape == int(CropShape::Banner) ? CropShape::Banner
                                : shape == int(CropShape::RoundedRect) ? CropShape::RoundedRect
                                                                       : CropShape::Circle;
    runImagePickFlow(context, cropShape, title, callback);
}
