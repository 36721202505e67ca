#pragma once

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QQueue>
#include <QRectF>
#include <cmath>

// Small pictures that many rows draw alike (a disc with an initial, a badge's letter face, a
// picture cut round, a presence dot), drawn once at the screen's pixel ratio and then copied.
// Copying a sprite costs far less than filling anti-aliased shapes and laying out their text
// again in every row a scrolling list builds. `Key` says what a sprite shows (hashable, and
// cheap to build: a lookup happens on every paint). Bounded: past the capacity the oldest
// sprite goes first.
template <typename Key>
class PaintedSpriteCache {
public:
    explicit PaintedSpriteCache(qsizetype capacity = 256) : m_capacity(capacity) {}

    // The sprite of `key` at `size` (logical pixels) and `ratio`; `draw(painter, box)` paints
    // it into `box` (at the origin) when it is not held yet.
    template <typename Draw>
    QImage sprite(const Key &key, const QSizeF &size, double ratio, Draw &&draw)
    {
        const Entry entry{key, size.width(), size.height(), ratio};
        if (const auto it = m_sprites.constFind(entry); it != m_sprites.constEnd())
            return it.value();
        QImage image(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            draw(painter, QRectF(QPointF(0, 0), size));
        }
        while (m_order.size() >= m_capacity && !m_order.isEmpty())
            m_sprites.remove(m_order.dequeue());
        m_sprites.insert(entry, image);
        m_order.enqueue(entry);
        return image;
    }

    qsizetype size() const { return m_sprites.size(); }
    void clear()
    {
        m_sprites.clear();
        m_order.clear();
    }

private:
    struct Entry {
        Key key;
        double width;
        double height;
        double ratio;
        bool operator==(const Entry &o) const
        {
            return width == o.width && height == o.height && ratio == o.ratio && key == o.key;
        }
        friend size_t qHash(const Entry &e, size_t seed = 0) { return qHashMulti(seed, e.key, e.width, e.height, e.ratio); }
    };

    qsizetype m_capacity;
    QHash<Entry, QImage> m_sprites;
    QQueue<Entry> m_order;
};
