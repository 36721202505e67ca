#include "views/markdown/message_body_item.h"

#include "views/markdown/message_body_layout_cache.h"

#include <QMouseEvent>
#include <QTouchEvent>

MessageBodyItem::MessageBodyItem(QQuickItem *parent)
    : PaintedFaceItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    connect(&MessageBodyLayoutCache::instance(), &MessageBodyLayoutCache::invalidated, this, &MessageBodyItem::relayout);
}

MessageBodyItem::~MessageBodyItem() = default;

void MessageBodyItem::setContent(const QString &content)
{
    if (content == m_content)
        return;
    m_content = content;
    emit contentChanged();
    relayout();
}

void MessageBodyItem::setMobile(bool mobile)
{
    if (mobile == m_mobile)
        return;
    m_mobile = mobile;
    emit mobileChanged();
    relayout();
}

QRectF MessageBodyItem::faceRect() const
{
    return m_layout && !m_layout->needsLiveView() ? m_layout->paintedRect() : QRectF();
}

PaintedFaceItem::Paint MessageBodyItem::facePaint() const
{
    return [layout = m_layout](QPainter *painter) {
        if (layout)
            layout->paint(painter);
    };
}

QString MessageBodyItem::blockHtml(int index) const
{
    return m_layout && index >= 0 && index < m_layout->blocks().size() ? m_layout->blocks()[index].html : QString();
}

void MessageBodyItem::componentComplete()
{
    QQuickItem::componentComplete();
    relayout();
}

void MessageBodyItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        relayout();
}

void MessageBodyItem::relayout()
{
    if (!isComponentComplete())
        return;
    // A list inside a layout gets its width after its rows are made: a body laid out at no width
    // (a character a line) would be tall until then, and the list would settle off its place.
    m_layout = m_content.isEmpty() || width() <= 0 ? nullptr
                                                   : MessageBodyLayoutCache::instance().layout(m_content, width(), m_mobile);
    update();
    setImplicitHeight(m_layout ? m_layout->height() : 0);
    emit layoutChanged();
}

void MessageBodyItem::engage()
{
    if (m_engaged)
        return;
    m_engaged = true;
    emit engagedChanged();
}

// A press readies the views; it is not taken, so what lies below still sees it.
void MessageBodyItem::mousePressEvent(QMouseEvent *event)
{
    engage();
    event->ignore();
}

void MessageBodyItem::touchEvent(QTouchEvent *event)
{
    if (event->type() == QEvent::TouchBegin)
        engage();
    event->ignore();
}
