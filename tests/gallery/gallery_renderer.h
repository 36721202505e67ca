#pragma once

#include <QCoroTask>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

class QQmlEngine;
class QQuickItem;
class QQuickView;

// Renders the gallery scene to PNG files: for each theme and window size the whole scene,
// each page on its own, and each open modal state. Collects what went wrong instead of
// stopping at the first fault.
class GalleryRenderer {
public:
    struct WindowSize {
        QString name;
        QSize size;
        bool compact = false;
    };

    GalleryRenderer(QQmlEngine &engine, QString outDir, QList<QUrl> pages);

    void render(const QString &theme, const WindowSize &size);
    const QStringList &failures() const { return m_failures; }
    const QStringList &written() const { return m_written; }

    // The pages found under the gallery's resources, sorted by name.
    static QList<QUrl> pagesInResources();
    // The pages of a folder on disk, sorted by name.
    static QList<QUrl> pagesIn(const QString &dir);
    // A picture with content, not one flat colour (a blank or failed render).
    static bool hasContent(const QImage &image);

private:
    void renderScene(QQuickView &view, QQuickItem *host, const QString &prefix, const WindowSize &size);
    void renderPages(QQuickView &view, QQuickItem *host, const QString &prefix, const WindowSize &size);
    void renderModals(QQuickView &view, QQuickItem *host, const QString &prefix);
    void save(const QImage &image, const QString &name);
    // Runs the event loop until `done` holds or `ms` pass; false on timeout.
    static bool waitUntil(const std::function<bool()> &done, int ms = 10000);
    static void settle(int ms = 120);

    QQmlEngine &m_engine;
    QString m_outDir;
    QList<QUrl> m_pages;
    QStringList m_failures;
    QStringList m_written;
};
