#pragma once

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// QML's way into the pick-crop flow: picks a picture or a short video in the view's window,
// crops it, and calls callback(path) with the written file ("" when cancelled or refused).
//   ImagePickFlow.pickCropAndCompress(view, CropShapes.Circle, "", function(path) { ... })
class ImagePickFlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ImagePickFlow(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void pickCropAndCompress(QQuickItem *context, int shape, const QString &title, const QJSValue &callback);
};
