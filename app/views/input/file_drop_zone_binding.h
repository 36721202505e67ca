#pragma once

#include "korvel_app_export.h"
#include "services/native_file_drop_service.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Registers an item as a drop zone with the file drop service for as long as the binding
// lives. The zone counts as mounted while its item is visible in a window, as on the current
// route while no modal overlay covers it, and its rectangle is the item's in window
// coordinates.
class KORVEL_APP_EXPORT FileDropZoneBinding : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool hovering READ isHovering NOTIFY hoveringChanged)
public:
    explicit FileDropZoneBinding(QObject *parent = nullptr);
    ~FileDropZoneBinding() override;

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isHovering() const { return m_hovering; }

    // A press inside the zone while it still shows its overlay: a hover that outlived its drag.
    Q_INVOKABLE void pressed();

    // Whether a modal popup of the item's window lies above it (the item is not inside it).
    static bool isCoveredByModal(const QQuickItem *item);

signals:
    void targetChanged();
    void enabledChanged();
    void hoveringChanged();
    void filesDropped(const QStringList &files);

private:
    void setHovering(bool hovering);

    QPointer<QQuickItem> m_target;
    bool m_enabled = true;
    bool m_hovering = false;
    NativeFileDropService::Registration m_registration;
};
