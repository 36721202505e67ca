#include "views/markdown/markdown_spacer_provider.h"

#include "utils/markdown/markdown_document.h"

#include <QQmlEngine>

QImage MarkdownSpacerProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QStringList parts = id.split(u'x');
    int w = parts.size() == 2 ? parts[0].toInt() : 1;
    int h = parts.size() == 2 ? parts[1].toInt() : 1;
    if (requestedSize.isValid()) {
        w = requestedSize.width();
        h = requestedSize.height();
    }
    w = std::clamp(w, 1, 128);
    h = std::clamp(h, 1, 128);
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (size)
        *size = image.size();
    return image;
}

void MarkdownSpacerProvider::installInto(QQmlEngine *engine)
{
    if (engine && !engine->imageProvider(MarkdownSpacer::providerId))
        engine->addImageProvider(MarkdownSpacer::providerId, new MarkdownSpacerProvider);
}
