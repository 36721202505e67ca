#include "gallery_renderer.h"

#include "config/app_icon_data.h"
#include "config/theme.h"
#include "l10n/l10n.h"
#include "views/common/app_bottom_sheet.h"
#include "views/common/app_dialog.h"
#include "views/common/overlay_host.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSet>
#include <QThread>
#include <algorithm>

namespace {
// A window taller than this is cut for the whole-scene picture (each page still has its own).
constexpr int kMaxSceneHeight = 24000;
const QUrl kHostUrl(QStringLiteral("qrc:/gallery/GalleryHost.qml"));
const QUrl kFormUrl(QStringLiteral("qrc:/gallery/GalleryModalForm.qml"));

QString pageName(const QUrl &url)
{
    QString name = url.fileName();
    name.remove(QStringLiteral(".qml"));
    if (name.startsWith(QStringLiteral("Gallery")))
        name = name.mid(7);
    return name;
}
} // namespace

GalleryRenderer::GalleryRenderer(QQmlEngine &engine, QString outDir, QList<QUrl> pages)
    : m_engine(engine), m_outDir(std::move(outDir)), m_pages(std::move(pages))
{
    QDir().mkpath(m_outDir);
}

QList<QUrl> GalleryRenderer::pagesInResources()
{
    QList<QUrl> pages;
    const QDir dir(QStringLiteral(":/gallery/pages"));
    QStringList files = dir.entryList({QStringLiteral("Gallery*.qml")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        pages << QUrl(QStringLiteral("qrc:/gallery/pages/") + file);
    return pages;
}

QList<QUrl> GalleryRenderer::pagesIn(const QString &dir)
{
    QList<QUrl> pages;
    const QDir folder(dir);
    for (const QString &file : folder.entryList({QStringLiteral("Gallery*.qml")}, QDir::Files, QDir::Name))
        pages << QUrl::fromLocalFile(folder.absoluteFilePath(file));
    return pages;
}

bool GalleryRenderer::hasContent(const QImage &image)
{
    if (image.isNull() || image.width() < 2 || image.height() < 2)
        return false;
    QSet<QRgb> colours;
    const int stepX = std::max(1, image.width() / 64);
    const int stepY = std::max(1, image.height() / 64);
    for (int y = 0; y < image.height(); y += stepY) {
        for (int x = 0; x < image.width(); x += stepX) {
            colours.insert(image.pixel(x, y));
            if (colours.size() > 8)
                return true;
        }
    }
    return false;
}

bool GalleryRenderer::waitUntil(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

void GalleryRenderer::settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

void GalleryRenderer::save(const QImage &image, const QString &name)
{
    const QString file = QDir(m_outDir).filePath(name + QStringLiteral(".png"));
    if (!hasContent(image)) {
        m_failures << QStringLiteral("%1: the picture is blank").arg(name);
        return;
    }
    if (!image.save(file)) {
        m_failures << QStringLiteral("%1: cannot write %2").arg(name, file);
        return;
    }
    m_written << file;
}

void GalleryRenderer::render(const QString &theme, const WindowSize &size)
{
    Theme::instance().setName(theme);
    L10n::instance()->setLanguage(QStringLiteral("en"));
    const QString prefix = theme + QLatin1Char('-') + size.name;

    QVariantList pages;
    for (const QUrl &url : m_pages)
        pages << url;
    QQuickView view(&m_engine, nullptr);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setInitialProperties({{QStringLiteral("pages"), pages}, {QStringLiteral("compact"), size.compact}});
    view.setSource(kHostUrl);
    if (view.status() != QQuickView::Ready) {
        QStringList errors;
        for (const QQmlError &e : view.errors())
            errors << e.toString();
        m_failures << QStringLiteral("%1: the gallery host did not load: %2").arg(prefix, errors.join(QLatin1Char('\n')));
        return;
    }
    QQuickItem *host = view.rootObject();
    view.resize(size.size);
    view.show();
    OverlayHost::install(&view, &m_engine);
    if (!waitUntil([&] { return view.isExposed() && host->property("loadedCount").toInt() >= m_pages.size(); }))
        m_failures << QStringLiteral("%1: pages still loading").arg(prefix);
    for (const QVariant &failed : host->property("failures").toList())
        m_failures << QStringLiteral("%1: page %2 did not load").arg(prefix, failed.toString());
    settle();

    renderScene(view, host, prefix, size);
    renderPages(view, host, prefix, size);
    renderModals(view, host, prefix);
}

void GalleryRenderer::renderScene(QQuickView &view, QQuickItem *host, const QString &prefix, const WindowSize &size)
{
    const int height = std::clamp(int(std::ceil(host->property("contentHeight").toDouble())), size.size.height(),
                                  kMaxSceneHeight);
    view.resize(size.size.width(), height);
    settle();
    save(view.grabWindow(), prefix);
    view.resize(size.size);
}

void GalleryRenderer::renderPages(QQuickView &view, QQuickItem *host, const QString &prefix, const WindowSize &size)
{
    for (int i = 0; i < m_pages.size(); ++i) {
        host->setProperty("solo", i);
        settle(60);
        const int height = std::clamp(int(std::ceil(host->property("contentHeight").toDouble())), size.size.height(),
                                      kMaxSceneHeight);
        view.resize(size.size.width(), height);
        settle();
        save(view.grabWindow(), prefix + QLatin1Char('-') + pageName(m_pages[i]));
    }
    host->setProperty("solo", -1);
    view.resize(size.size);
    settle();
}

void GalleryRenderer::renderModals(QQuickView &view, QQuickItem *host, const QString &prefix)
{
    host->setProperty("backdrop", true);
    OverlayHost *overlays = OverlayHost::forWindow(&view);
    QObject *context = view.contentItem();

    ConfirmRequest leave{QStringLiteral("Leave Physics 101?"),
                         QStringLiteral("You will stop getting its messages and lessons. You can join again with a new invite."),
                         QStringLiteral("Leave academy")};
    leave.icon = AppIconData::fromCodePoint(0xE42A);
    ConfirmRequest remove{QStringLiteral("Delete this channel?"),
                          QStringLiteral("All messages in #homework-help will be removed for everyone. This cannot be undone."),
                          QStringLiteral("Delete channel")};
    remove.icon = AppIconData::fromCodePoint(0xE4A6);
    remove.isDestructive = true;

    struct State {
        QString name;
        std::function<void()> open;
    };
    std::vector<QCoro::Task<std::optional<bool>>> confirms;
    std::vector<QCoro::Task<OverlayHost::Result>> modals;
    const std::vector<State> states{
        {QStringLiteral("confirm"), [&] { confirms.push_back(AppDialog::confirm(context, leave)); }},
        {QStringLiteral("confirm-destructive"), [&] { confirms.push_back(AppDialog::confirm(context, remove)); }},
        {QStringLiteral("form-dialog"),
         [&] { modals.push_back(AppDialog::showCustom(context, kFormUrl, {{QStringLiteral("isSheet"), false}})); }},
        {QStringLiteral("form-sheet"),
         [&] { modals.push_back(AppBottomSheet::show(context, kFormUrl, {{QStringLiteral("isSheet"), true}})); }},
    };
    for (const State &state : states) {
        quint64 opened = 0;
        const QMetaObject::Connection watch = QObject::connect(
            overlays, &OverlayHost::overlayOpened, overlays, [&opened](quint64 id, QObject *) { opened = id; });
        state.open();
        QObject::disconnect(watch);
        QObject *route = opened ? overlays->object(opened) : nullptr;
        if (!route || !waitUntil([route] { return route->property("opened").toBool(); })) {
            m_failures << QStringLiteral("%1: %2 did not open").arg(prefix, state.name);
            overlays->dismissAll();
            continue;
        }
        settle();
        save(view.grabWindow(), prefix + QStringLiteral("-modal-") + state.name);
        overlays->dismissAll();
        if (!waitUntil([overlays] { return overlays->openCount() == 0; }))
            m_failures << QStringLiteral("%1: %2 did not close").arg(prefix, state.name);
    }
    host->setProperty("backdrop", false);
}
