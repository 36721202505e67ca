#pragma once

#include "views/markdown/message_body_layout.h"

#include <QCache>
#include <QObject>
#include <QString>
#include <memory>

// Message bodies laid out once and shared by every row that shows them, keyed by what decides
// the layout: the body as shown, the width and the screen class. A list builds rows by the
// thousand while it is flung, and most of a painted row's cost is parsing and laying out its
// text. Bounded (the least recently used goes first); emptied when the theme or the custom
// emoji change, since both change what a body draws.
class MessageBodyLayoutCache : public QObject {
    Q_OBJECT
public:
    static MessageBodyLayoutCache &instance();

    std::shared_ptr<const MessageBodyLayout> layout(const QString &content, double width, bool mobile);
    qsizetype size() const { return m_layouts.size(); }
    qsizetype capacity() const { return m_layouts.maxCost(); }
    void setCapacity(qsizetype capacity) { m_layouts.setMaxCost(capacity); }
    void clear() { m_layouts.clear(); }

signals:
    // The cache was emptied because what bodies draw changed; shown bodies lay out again.
    void invalidated();

private:
    MessageBodyLayoutCache();

    struct Key {
        QString content;
        double width = 0;
        bool mobile = false;
        bool operator==(const Key &o) const { return width == o.width && mobile == o.mobile && content == o.content; }
        friend size_t qHash(const Key &k, size_t seed = 0) { return qHashMulti(seed, k.content, k.width, k.mobile); }
    };
    using Shared = std::shared_ptr<const MessageBodyLayout>;

    void invalidate();

    QCache<Key, Shared> m_layouts{512};
};
