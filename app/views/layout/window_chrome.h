#pragma once

#include "korvel_app_export.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickWindow>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQuickItem;

// The title bar's window state and actions over the window it is shown in, and the one
// tooltip of its window buttons (shown by the button that owns it, hidden only by that
// button). Without a window every action is skipped and the flags stay false.
class KORVEL_APP_EXPORT WindowChrome : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool maximized READ maximized NOTIFY stateChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY stateChanged)
    Q_PROPERTY(QString tooltipText READ tooltipText NOTIFY tooltipChanged)
    Q_PROPERTY(double tooltipAnchorX READ tooltipAnchorX NOTIFY tooltipChanged)
    Q_PROPERTY(double tooltipAnchorBottom READ tooltipAnchorBottom NOTIFY tooltipChanged)
    Q_PROPERTY(QObject *tooltipOwner READ tooltipOwner NOTIFY tooltipChanged)

public:
    static constexpr int tooltipDelayMs = 350;
    static constexpr double tooltipGap = 4;
    static constexpr double tooltipEdge = 8;

    explicit WindowChrome(QObject *parent = nullptr);
    ~WindowChrome() override;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    bool maximized() const { return m_maximized; }
    bool fullScreen() const { return m_fullScreen; }
    QString tooltipText() const { return m_tooltipText; }
    double tooltipAnchorX() const { return m_anchorX; }
    double tooltipAnchorBottom() const { return m_anchorBottom; }
    QObject *tooltipOwner() const { return m_tooltipOwner; }

    // Top-left of a tooltip of this size under the anchor, kept 8 from the sides and the bottom.
    Q_INVOKABLE static QPointF tooltipPosition(double anchorX, double anchorBottom, double width, double height,
                                               double layerWidth, double layerHeight);

    // Called when the window comes back from minimised or maximised (by default the updater's
    // check on restore).
    void setOnRestored(std::function<void()> onRestored) { m_onRestored = std::move(onRestored); }

    Q_INVOKABLE void minimize();
    // Asks the window itself, not the flag.
    Q_INVOKABLE void toggleMaximize();
    Q_INVOKABLE void close();
    // The system moves the window with the pointer.
    Q_INVOKABLE void startDrag();
    // The window menu of a right click on the bar, as the system's own: Restore, Minimize,
    // Maximize and Close, each {value, label, enabled} for AppContextMenu. Restore is offered
    // while maximised or in full screen, Maximize while not maximised; without a window only
    // the labels are there, all disabled.
    Q_INVOKABLE QVariantList systemMenuEntries() const;
    // Runs the chosen entry ("restore", "minimize", "maximize", "close"); anything else, or no
    // window, does nothing.
    Q_INVOKABLE void runSystemMenuAction(const QString &value);
    Q_INVOKABLE void showTooltip(QObject *owner, const QString &text, const QRectF &ownerRectInWindow);
    Q_INVOKABLE void hideTooltip(QObject *owner);
    // A button's tooltip 350 ms from now (on the injectable timer), shown only if the button
    // is still there, visible and hovered; a later schedule or cancel of the same button
    // replaces it. Cancelling also hides the button's tooltip.
    Q_INVOKABLE void scheduleTooltip(QQuickItem *button, const QString &text);
    Q_INVOKABLE void cancelTooltip(QQuickItem *button);

signals:
    void windowChanged();
    void stateChanged();
    void tooltipChanged();
    // Any change the window reports (state, focus, move, resize, visibility): buttons drop a
    // stale hover or tooltip.
    void windowEvent();

private:
    void onWindowStateChanged();
    void onAnyWindowEvent();
    void clearTooltip();

    QPointer<QQuickWindow> m_window;
    QList<QMetaObject::Connection> m_connections;
    bool m_maximized = false;
    bool m_fullScreen = false;
    bool m_restored = true;
    std::function<void()> m_onRestored;
    QPointer<QObject> m_tooltipOwner;
    QHash<QObject *, quint64> m_pendingTooltips;
    QString m_tooltipText;
    double m_anchorX = 0;
    double m_anchorBottom = 0;
};
