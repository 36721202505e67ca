#include "views/common/hover_floating_actions_host.h"

#include "config/screen_size.h"
#include "views/common/hover_floating_actions_model.h"

#include <QHash>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {
const char kFrameUrl[] = "qrc:/qt/qml/Korvel/HoverFloatingActionsBar.qml";
// Above the page, below the popups of the window's overlay (menus opened from the bar).
constexpr double kFrameZ = 1'000'000;

QQmlComponent *frameComponent(QQmlEngine *engine)
{
    static QHash<QQmlEngine *, QPointer<QQmlComponent>> cache;
    QPointer<QQmlComponent> &c = cache[engine];
    if (!c)
        c = new QQmlComponent(engine, QUrl(QString::fromLatin1(kFrameUrl)), engine);
    return c;
}

bool isFlickable(const QQuickItem *item)
{
    return item->inherits("QQuickFlickable");
}
} // namespace

HoverFloatingActionsHost::HoverFloatingActionsHost(QQuickItem *parent) : QQuickItem(parent)
{
    setAcceptHoverEvents(true);
}

HoverFloatingActionsHost::~HoverFloatingActionsHost()
{
    disconnectWindow();
    delete m_frame.data();
    if (m_model)
        m_model->disconnect(this);
}

HoverFloatingActionsModel &HoverFloatingActionsHost::model()
{
    if (!m_model) {
        m_model = std::make_unique<HoverFloatingActionsModel>();
        m_model->setEnabled(m_barEnabled);
        m_model->setItemKey(m_itemKey);
        m_model->setAnimationsAllowed(m_animationsAllowed);
        auto *m = m_model.get();
        connect(m, &HoverFloatingActionsModel::hoveredChanged, this, &HoverFloatingActionsHost::stateChanged);
        connect(m, &HoverFloatingActionsModel::lockCountChanged, this, &HoverFloatingActionsHost::stateChanged);
        connect(m, &HoverFloatingActionsModel::barVisibleChanged, this, [this] {
            updateFrameShown();
            // Held again while fading, before its bar was built: the next frames build it.
            if (m_model->barVisible() && m_model->barMounted() && !m_frame && window())
                window()->update();
            emit stateChanged();
        });
        connect(m, &HoverFloatingActionsModel::barMountedChanged, this, [this] {
            mountedChanged();
            emit stateChanged();
        });
        connect(m, &HoverFloatingActionsModel::watchingScrollChanged, this, &HoverFloatingActionsHost::watchingChanged);
    }
    if (const QQuickWindow *w = window()) {
        m_model->setWindowWidth(w->width());
        m_model->setWindowHeight(w->height());
    }
    // The offset the scroll watch starts from must be the current one.
    if (!m_model->watchingScroll()) {
        if (!m_flickable) {
            for (QQuickItem *p = parentItem(); p; p = p->parentItem()) {
                if (isFlickable(p)) {
                    m_flickable = p;
                    const QVariant orientation = p->property("orientation");
                    m_horizontal = orientation.isValid() ? orientation.toInt() == Qt::Horizontal
                                                         : p->property("flickableDirection").toInt() == 1;
                    break;
                }
            }
        }
        if (m_flickable)
            m_model->setScrollOffset(m_flickable->property(m_horizontal ? "contentX" : "contentY").toDouble());
    }
    return *m_model;
}

void HoverFloatingActionsHost::setBarEnabled(bool enabled)
{
    if (m_barEnabled == enabled)
        return;
    m_barEnabled = enabled;
    setAcceptHoverEvents(enabled);
    if (m_model)
        m_model->setEnabled(enabled);
    emit barEnabledChanged();
}

void HoverFloatingActionsHost::setItemKey(const QString &key)
{
    if (m_itemKey == key)
        return;
    m_itemKey = key;
    if (m_model)
        m_model->setItemKey(key);
    emit itemKeyChanged();
}

void HoverFloatingActionsHost::setAnimationsAllowed(bool allowed)
{
    if (m_animationsAllowed == allowed)
        return;
    m_animationsAllowed = allowed;
    if (m_model)
        m_model->setAnimationsAllowed(allowed);
    emit animationsAllowedChanged();
}

void HoverFloatingActionsHost::setBar(QQmlComponent *bar)
{
    if (m_bar == bar)
        return;
    m_bar = bar;
    if (m_frame)
        m_frame->setProperty("bar", QVariant::fromValue(bar));
    emit barChanged();
}

bool HoverFloatingActionsHost::hovered() const
{
    return m_model && m_model->hovered();
}

bool HoverFloatingActionsHost::barVisible() const
{
    return m_model && m_model->barVisible();
}

bool HoverFloatingActionsHost::barMounted() const
{
    return m_model && m_model->barMounted();
}

int HoverFloatingActionsHost::lockCount() const
{
    return m_model ? m_model->lockCount() : 0;
}

QQuickItem *HoverFloatingActionsHost::barItem() const
{
    return m_frame ? m_frame->property("barItem").value<QQuickItem *>() : nullptr;
}

void HoverFloatingActionsHost::setLock(bool locked)
{
    if (!locked && !m_model)
        return;
    if (locked && !m_barEnabled)
        return;
    model().setLock(locked);
}

void HoverFloatingActionsHost::setBarHovered(bool hovered)
{
    if (!hovered && !m_model)
        return;
    if (hovered && (!m_barEnabled || mobileWindow()))
        return;
    model().setBarHovered(hovered);
}

void HoverFloatingActionsHost::resetNow()
{
    if (m_model)
        m_model->resetNow();
}

bool HoverFloatingActionsHost::mobileWindow() const
{
    const QQuickWindow *w = window();
    return !w || ScreenSize::isMobile(w->width(), w->height());
}

void HoverFloatingActionsHost::hoverEnterEvent(QHoverEvent *event)
{
    event->accept();
    if (m_barEnabled && isVisible() && !mobileWindow())
        model().setRowHovered(true);
}

void HoverFloatingActionsHost::hoverLeaveEvent(QHoverEvent *event)
{
    event->accept();
    if (m_model)
        m_model->setRowHovered(false);
}

void HoverFloatingActionsHost::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    switch (change) {
    case ItemVisibleHasChanged:
        // Off screen: nothing of the bar may linger.
        if (!data.boolValue)
            resetNow();
        break;
    case ItemSceneChange:
    case ItemParentHasChanged:
        resetNow();
        disconnectWindow();
        m_flickable = nullptr;
        break;
    default:
        break;
    }
}

void HoverFloatingActionsHost::mountedChanged()
{
    if (!m_model || !m_model->barMounted()) {
        dropFrame();
        disconnect(m_tick);
        return;
    }
    QQuickWindow *w = window();
    if (!w)
        return;
    m_framesWaited = 0;
    if (!m_tick)
        m_tick = connect(w, &QQuickWindow::afterAnimating, this, &HoverFloatingActionsHost::frameTick);
    w->update();
}

// A bar held through one whole frame gets built; a row that the list scrolled under a resting
// pointer is reset by the next frame's scroll before that.
void HoverFloatingActionsHost::frameTick()
{
    if (!m_model || !m_model->barMounted())
        return;
    if (QQuickWindow *w = window()) {
        m_model->setWindowWidth(w->width());
        m_model->setWindowHeight(w->height());
    }
    if (!m_model || !m_model->barMounted())
        return;
    if (m_frame) {
        place();
        return;
    }
    if (++m_framesWaited < 2) {
        if (QQuickWindow *w = window())
            w->update();
        return;
    }
    // A bar that started fading before it was built is not worth building.
    if (m_model->barVisible())
        buildFrame();
}

void HoverFloatingActionsHost::buildFrame()
{
    QQuickWindow *w = window();
    QQmlEngine *engine = qmlEngine(this);
    if (!w || !w->contentItem() || !engine || m_frame)
        return;
    QQmlComponent *component = frameComponent(engine);
    QQmlContext *context = qmlContext(this);
    const QVariantMap properties{
        {QStringLiteral("host"), QVariant::fromValue<QObject *>(this)},
        {QStringLiteral("bar"), QVariant::fromValue<QObject *>(m_bar.data())},
        {QStringLiteral("duration"), HoverFloatingActionsModel::animationMs()},
    };
    QObject *object = component->createWithInitialProperties(properties, context ? context : engine->rootContext());
    auto *frame = qobject_cast<QQuickItem *>(object);
    if (!frame) {
        if (component->isError())
            qDebug() << "[HoverFloatingActionsHost] The bar's frame failed:" << component->errorString();
        delete object;
        return;
    }
    QQmlEngine::setObjectOwnership(frame, QQmlEngine::CppOwnership);
    frame->setParent(this);
    frame->setParentItem(w->contentItem());
    frame->setZ(kFrameZ);
    m_frame = frame;
    connect(frame, SIGNAL(barItemChanged()), this, SIGNAL(barItemChanged()));
    place();
    updateFrameShown();
    emit barItemChanged();
}

void HoverFloatingActionsHost::dropFrame()
{
    if (!m_frame)
        return;
    QQuickItem *frame = m_frame;
    m_frame = nullptr;
    frame->setParentItem(nullptr);
    frame->deleteLater();
    emit barItemChanged();
}

void HoverFloatingActionsHost::place()
{
    QQuickWindow *w = window();
    if (!m_frame || !w || !w->contentItem())
        return;
    QQuickItem *overlay = w->contentItem();
    const QRectF row = mapRectToItem(overlay, QRectF(0, 0, width(), height()));
    QRectF viewport;
    if (m_flickable && m_flickable->width() > 0 && m_flickable->height() > 0 && overlay->width() > 0)
        viewport = m_flickable->mapRectToItem(overlay, QRectF(0, 0, m_flickable->width(), m_flickable->height()));
    const HoverFloatingActionsModel::Placement p = HoverFloatingActionsModel::place(row, overlay->size(), viewport);
    m_frame->setProperty("placed", p.shown);
    m_frame->setProperty("rightDistance", p.right);
    m_frame->setProperty("maxWidth", p.maxWidth);
    m_frame->setY(p.top);
}

void HoverFloatingActionsHost::updateFrameShown()
{
    if (!m_frame || !m_model)
        return;
    m_frame->setProperty("duration", HoverFloatingActionsModel::animationMs());
    m_frame->setProperty("shown", m_model->barVisible());
}

void HoverFloatingActionsHost::watchingChanged()
{
    disconnect(m_scroll);
    if (!m_model || !m_model->watchingScroll() || !m_flickable)
        return;
    QQuickItem *flick = m_flickable;
    const char *property = m_horizontal ? "contentX" : "contentY";
    const QMetaProperty meta = flick->metaObject()->property(flick->metaObject()->indexOfProperty(property));
    const QMetaMethod notify = meta.notifySignal();
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfMethod("scrolled()"));
    if (notify.isValid() && slot.isValid())
        m_scroll = connect(flick, notify, this, slot);
}

void HoverFloatingActionsHost::scrolled()
{
    if (m_model && m_flickable)
        m_model->setScrollOffset(m_flickable->property(m_horizontal ? "contentX" : "contentY").toDouble());
}

void HoverFloatingActionsHost::disconnectWindow()
{
    disconnect(m_tick);
    disconnect(m_scroll);
}
