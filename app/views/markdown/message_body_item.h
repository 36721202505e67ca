#pragma once

#include "views/common/painted_face_item.h"
#include "views/markdown/message_body_layout.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

// A message body painted as one piece from its shared layout, for rows that are only being
// shown: no text views, no per-block items. It sizes itself (implicitHeight) exactly as
// MessageMarkdown would, so the row can swap the selectable views in when the body is hovered
// or pressed. `needsLiveView` says the body holds what only the views show (pictures, custom
// emoji); it then paints nothing.
class MessageBodyItem : public PaintedFaceItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(bool mobile READ mobile WRITE setMobile NOTIFY mobileChanged)
    Q_PROPERTY(bool needsLiveView READ needsLiveView NOTIFY layoutChanged)
    Q_PROPERTY(int blockCount READ blockCount NOTIFY layoutChanged)
    // The body was pressed (a touch or a click that came before any hover): the views stay.
    Q_PROPERTY(bool engaged READ engaged NOTIFY engagedChanged)
    Q_PROPERTY(QRectF paintedRect READ paintedRect NOTIFY layoutChanged)

public:
    explicit MessageBodyItem(QQuickItem *parent = nullptr);
    ~MessageBodyItem() override;

    QString content() const { return m_content; }
    void setContent(const QString &content);
    bool mobile() const { return m_mobile; }
    void setMobile(bool mobile);
    bool needsLiveView() const { return m_layout && m_layout->needsLiveView(); }
    int blockCount() const { return m_layout ? m_layout->blockCount() : 0; }
    bool engaged() const { return m_engaged; }
    QRectF paintedRect() const { return m_layout ? m_layout->paintedRect() : QRectF(); }
    // The rich text of a block as the views show it ("" past the end).
    Q_INVOKABLE QString blockHtml(int index) const;

signals:
    void contentChanged();
    void mobileChanged();
    void layoutChanged();
    void engagedChanged();

protected:
    QRectF faceRect() const override;
    Paint facePaint() const override;
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void touchEvent(QTouchEvent *event) override;

private:
    void relayout();
    void engage();

    QString m_content;
    bool m_mobile = false;
    bool m_engaged = false;
    std::shared_ptr<const MessageBodyLayout> m_layout;
};
