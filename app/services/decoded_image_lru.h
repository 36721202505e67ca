#pragma once

#include "korvel_app_export.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <list>
#include <optional>

// Decoded pictures kept in order of use with a count and a byte limit; the oldest go first.
// QImage is shared by reference count, so a picture handed out stays valid after its entry
// is evicted: the last holder frees the pixels.
class KORVEL_APP_EXPORT DecodedImageLru {
public:
    DecodedImageLru(int maxCount, qint64 maxBytes) : m_maxCount(maxCount), m_maxBytes(maxBytes) {}

    void setLimits(int maxCount, qint64 maxBytes);
    // A hit moves the entry to the newest end.
    std::optional<QImage> get(const QString &key);
    bool contains(const QString &key) const { return m_index.contains(key); }
    // A null image is not stored; one larger than the byte limit on its own is not either.
    void insert(const QString &key, const QImage &image);
    void remove(const QString &key);
    void clear();

    int count() const { return int(m_index.size()); }
    qint64 bytes() const { return m_bytes; }
    int maxCount() const { return m_maxCount; }
    qint64 maxBytes() const { return m_maxBytes; }

    static qint64 costOf(const QImage &image) { return image.sizeInBytes(); }

private:
    struct Entry {
        QString key;
        QImage image;
        qint64 cost;
    };
    void evict();

    int m_maxCount;
    qint64 m_maxBytes;
    qint64 m_bytes = 0;
    std::list<Entry> m_order; // oldest first
    QHash<QString, std::list<Entry>::iterator> m_index;
};
