#include "services/decoded_image_lru.h"

void DecodedImageLru::setLimits(int maxCount, qint64 maxBytes)
{
    m_maxCount = maxCount;
    m_maxBytes = maxBytes;
    evict();
}

std::optional<QImage> DecodedImageLru::get(const QString &key)
{
    const auto it = m_index.find(key);
    if (it == m_index.end())
        return std::nullopt;
    m_order.splice(m_order.end(), m_order, it.value());
    return it.value()->image;
}

void DecodedImageLru::insert(const QString &key, const QImage &image)
{
    remove(key);
    const qint64 cost = costOf(image);
    if (image.isNull() || cost > m_maxBytes || m_maxCount < 1)
        return;
    m_order.push_back({key, image, cost});
    m_index.insert(key, std::prev(m_order.end()));
    m_bytes += cost;
    evict();
}

void DecodedImageLru::remove(const QString &key)
{
    const auto it = m_index.find(key);
    if (it == m_index.end())
        return;
    m_bytes -= it.value()->cost;
    m_order.erase(it.value());
    m_index.erase(it);
}

void DecodedImageLru::clear()
{
    m_order.clear();
    m_index.clear();
    m_bytes = 0;
}

void DecodedImageLru::evict()
{
    while (!m_order.empty() && (int(m_order.size()) > m_maxCount || m_bytes > m_maxBytes)) {
        m_bytes -= m_order.front().cost;
        m_index.remove(m_order.front().key);
        m_order.pop_front();
    }
}
