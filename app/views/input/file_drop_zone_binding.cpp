#include "views/input/file_drop_zone_binding.h"

#include "views/common/overlay_host.h"

#include <QQuickWindow>

FileDropZoneBinding::FileDropZoneBinding(QObject *parent) : QObject(parent)
{
    QPointer<FileDropZoneBinding> self = this;
    NativeFileDropZoneRegistration zone;
    zone.isMounted = [self] { return self && self->m_target && self->m_target->window() && self->m_target->isVisible(); };
    zone.isEnabled = [self] { return self && self->m_enabled; };
    zone.isOnCurrentRoute = [self] { return self && self->m_target && !isCoveredByModal(self->m_target); };
    zone.globalRect = [self]() -> std::optional<QRectF> {
        if (!self || !self->m_target || !self->m_target->window() || !self->m_target->isVisible())
            return std::nullopt;
        const QQuickItem *item = self->m_target;
        if (item->width() <= 0 || item->height() <= 0)
            return std::nullopt;
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    zone.onHover = [self](bool hovering) {
        if (self)
            self->setHovering(hovering);
    };
    zone.onDrop = [self](const QStringList &files) {
        if (self && self->m_enabled)
            emit self->filesDropped(files);
    };
    m_registration = NativeFileDropService::instance().registerZone(std::move(zone));
}

FileDropZoneBinding::~FileDropZoneBinding()
{
    NativeFileDropService::instance().unregisterZone(m_registration);
}

void FileDropZoneBinding::setTarget(QQuickItem *target)
{
    if (m_target == target)
        return;
    m_target = target;
    emit targetChanged();
}

void FileDropZoneBinding::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        setHovering(false);
    emit enabledChanged();
}

void FileDropZoneBinding::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    emit hoveringChanged();
}

void FileDropZoneBinding::pressed()
{
    if (m_hovering)
        NativeFileDropService::instance().clearHover();
}

bool FileDropZoneBinding::isCoveredByModal(const QQuickItem *item)
{
    QQuickWindow *window = item ? item->window() : nullptr;
    if (!window)
        return false;
    // Dialogs and sheets open through the window's overlay host and show in its overlay layer;
    // a zone inside that layer belongs to the top route, a zone elsewhere is covered while one
    // is open.
    const OverlayHost *host = OverlayHost::forWindow(window);
    if (!host || host->openCount() == 0)
        return false;
    for (const QQuickItem *p = item; p; p = p->parentItem()) {
        if (p->inherits("QQuickOverlay"))
            return false;
    }
    return true;
}
