#pragma once

#include <QPointer>
#include <QQuickItem>

// Keeps a wrapper item's implicit size equal to its first child's, as a QML binding to
// children[0] would, without a binding per wrapper. Call update() when children change.
class ContentSizing {
public:
    void update(QQuickItem *self)
    {
        const QList<QQuickItem *> children = self->childItems();
        QQuickItem *first = children.isEmpty() ? nullptr : children.first();
        if (first != m_child) {
            QObject::disconnect(m_width);
            QObject::disconnect(m_height);
            m_child = first;
            if (first) {
                m_width = QObject::connect(first, &QQuickItem::implicitWidthChanged, self,
                                           [self, first] { self->setImplicitWidth(first->implicitWidth()); });
                m_height = QObject::connect(first, &QQuickItem::implicitHeightChanged, self,
                                            [self, first] { self->setImplicitHeight(first->implicitHeight()); });
            }
        }
        self->setImplicitWidth(first ? first->implicitWidth() : 0);
        self->setImplicitHeight(first ? first->implicitHeight() : 0);
    }

private:
    QPointer<QQuickItem> m_child;
    QMetaObject::Connection m_width, m_height;
};
