#include "views/common/painted_face_item.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <cmath>

namespace {
// Paints into the software renderer's own painter, with the item's transform, clip and
// opacity; the renderer calls it only when the face's rectangle is in the frame.
class PaintedFaceRenderNode : public QSGRenderNode {
public:
    explicit PaintedFaceRenderNode(QQuickWindow *window) : m_window(window) {}

    void set(const QRectF &rect, PaintedFaceItem::Paint paint)
    {
        m_rect = rect;
        m_paint = std::move(paint);
        markDirty(QSGNode::DirtyMaterial);
    }

    void render(const RenderState *state) override
    {
        auto *painter = static_cast<QPainter *>(
            m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
        if (!painter || !m_paint)
            return;
        painter->save();
        // The clip is in device coordinates, so it goes before the transform.
        if (const QRegion *clip = state->clipRegion(); clip && !clip->isEmpty())
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        m_paint(painter);
        painter->restore();
    }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return m_rect; }

private:
    QQuickWindow *m_window;
    QRectF m_rect;
    PaintedFaceItem::Paint m_paint;
};
} // namespace

PaintedFaceItem::PaintedFaceItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

QSGNode *PaintedFaceItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QRectF face = faceRect();
    QQuickWindow *shown = window();
    if (face.isEmpty() || !shown) {
        delete old;
        return nullptr;
    }
    if (shown->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        auto *node = static_cast<PaintedFaceRenderNode *>(old);
        if (!node)
            node = new PaintedFaceRenderNode(shown);
        node->set(face, facePaint());
        return node;
    }
    const double ratio = shown->effectiveDevicePixelRatio();
    QImage image(QSize(int(std::ceil(face.width() * ratio)), int(std::ceil(face.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(-face.topLeft());
        facePaint()(&painter);
    }
    auto *node = static_cast<QSGImageNode *>(old);
    if (!node) {
        node = shown->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    node->setTexture(shown->createTextureFromImage(image));
    node->setRect(face);
    return node;
}
