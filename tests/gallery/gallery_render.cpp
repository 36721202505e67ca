#include "gallery_renderer.h"
#include "embed_card_samples.h"

#include "config/app_fonts.h"
#include "config/motion_policy.h"

#include <QCommandLineParser>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>

// Renders the kit's gallery to PNG files; exits non-zero when a page fails to load or a
// picture comes out blank.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the pictures."), QStringLiteral("dir"),
                                 QDir::current().filePath(QStringLiteral("gallery")));
    const QCommandLineOption themes(QStringLiteral("theme"), QStringLiteral("A theme (repeatable)."), QStringLiteral("name"));
    const QCommandLineOption pagesDir(QStringLiteral("pages"),
                                      QStringLiteral("Render the Gallery*.qml files of this folder instead (while working on a page)."),
                                      QStringLiteral("dir"));
    parser.addOption(out);
    parser.addOption(themes);
    parser.addOption(pagesDir);
    parser.process(app);

    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Everything at rest: entrances done, loaders and placeholders on their still frames.
    MotionPolicy::setOverride(true);
    if (!AppFonts::registerStartupFonts())
        qWarning() << "[Gallery] some fonts did not load";

    seedEmbedCardSamples();
    QQmlEngine engine;
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../qml"));
    const QList<QUrl> pages = parser.isSet(pagesDir) ? GalleryRenderer::pagesIn(parser.value(pagesDir))
                                                     : GalleryRenderer::pagesInResources();
    if (pages.isEmpty()) {
        qWarning() << "[Gallery] no pages";
        return 1;
    }
    GalleryRenderer renderer(engine, parser.value(out), pages);
    QStringList themeNames = parser.values(themes);
    if (themeNames.isEmpty())
        themeNames = {QStringLiteral("emeraldDark"), QStringLiteral("classicLight")};
    const QList<GalleryRenderer::WindowSize> sizes{{QStringLiteral("mobile"), QSize(390, 844), true},
                                                   {QStringLiteral("desktop"), QSize(1280, 800), false}};
    for (const QString &theme : themeNames) {
        for (const GalleryRenderer::WindowSize &size : sizes)
            renderer.render(theme, size);
    }
    for (const QString &file : renderer.written())
        qInfo().noquote() << "[Gallery] wrote" << file;
    for (const QString &failure : renderer.failures())
        qWarning().noquote() << "[Gallery] FAILED:" << failure;
    return renderer.failures().isEmpty() ? 0 : 1;
}
