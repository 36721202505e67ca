#pragma once

#include <QQuickImageProvider>

class QQmlEngine;

// Transparent pictures "image://korvel-spacer/<width>x<height>" that hold the place of an
// emoji view laid over rich text.
class MarkdownSpacerProvider : public QQuickImageProvider {
public:
    MarkdownSpacerProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
    // Adds the provider to `engine` once.
    static void installInto(QQmlEngine *engine);
};
