#pragma once

#include <QPainter>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <functional>

// An item painted in C++ as one piece, over only the rectangle it shows (`faceRect`). Under the
// software scene graph it paints straight into the frame, and only while it is on screen, with
// no picture of its own to allocate, fill and copy: a list flung by thousands of rows builds
// rows far faster than it could paint pictures for them. Under a hardware scene graph the face is
// painted once into a texture. Subclasses call `update()` when what they show changes.
class PaintedFaceItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
public:
    using Paint = std::function<void(QPainter *)>;

    explicit PaintedFaceItem(QQuickItem *parent = nullptr);

protected:
    // What the face shows and where, in item coordinates; the paint is kept until the next
    // update and may outlive the item's state, so it captures what it draws.
    virtual QRectF faceRect() const = 0;
    virtual Paint facePaint() const = 0;

    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
};
