#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Registers a composer's area as a paste scope for as long as the binding lives: files pasted
// into a field inside it (or with no field focused, while it is the newest scope on the top
// page) arrive through `pasteFiles`.
class KORVEL_APP_EXPORT RichPasteScopeBinding : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
public:
    explicit RichPasteScopeBinding(QObject *parent = nullptr);
    ~RichPasteScopeBinding() override;

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // In a window, visible.
    bool isMounted() const;
    // Mounted, enabled, and not under a dialog.
    bool isEligible() const;
    // Hands the files on while enabled.
    void deliver(const QStringList &files, bool isTempFiles);

    // The scopes that exist, oldest first.
    static QList<RichPasteScopeBinding *> scopes();
    // The newest eligible scope, or nullptr.
    static RichPasteScopeBinding *activeTopScope();
    // The nearest scope around the item, when it is mounted and enabled; a disabled nearest
    // scope answers nullptr (no search further up).
    static RichPasteScopeBinding *ancestorScope(const QQuickItem *item);

signals:
    void targetChanged();
    void enabledChanged();
    void pasteFiles(const QStringList &files, bool isTempFiles);

private:
    QPointer<QQuickItem> m_target;
    bool m_enabled = true;
};
