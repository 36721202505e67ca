#pragma once

#include "utils/app_timer.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// The state machine behind a row's floating action bar: the bar shows while the pointer is on
// the row or on the bar, or while something opened from the bar holds it (a lock count); it
// starts fading 55 ms after nothing holds it and leaves the overlay 220 ms later (at once under
// reduced motion). An unlocked bar vanishes at once on a scroll of more than 2 px, on a new
// item key while it shows, and when its page may no longer animate. Mobile-class windows track
// no hover, so only a lock can show the bar there.
class HoverFloatingActionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    // Ids travel as text.
    Q_PROPERTY(QString itemKey READ itemKey WRITE setItemKey NOTIFY itemKeyChanged)
    Q_PROPERTY(bool animationsAllowed READ animationsAllowed WRITE setAnimationsAllowed NOTIFY animationsAllowedChanged)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowSizeChanged)
    Q_PROPERTY(double windowHeight READ windowHeight WRITE setWindowHeight NOTIFY windowSizeChanged)
    Q_PROPERTY(bool hoverTracking READ hoverTracking NOTIFY windowSizeChanged)
    // The nearest scrollable's offset, bound by the view; read while the bar is held.
    Q_PROPERTY(double scrollOffset READ scrollOffset WRITE setScrollOffset NOTIFY scrollOffsetChanged)
    Q_PROPERTY(bool rowHovered READ rowHovered WRITE setRowHovered NOTIFY rowHoveredChanged)
    Q_PROPERTY(bool barHovered READ barHovered WRITE setBarHovered NOTIFY barHoveredChanged)
    Q_PROPERTY(int lockCount READ lockCount NOTIFY lockCountChanged)
    // The row's hover look and the bar's shown state follow `hovered`.
    Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool barVisible READ barVisible NOTIFY barVisibleChanged)
    // The bar is built (in the overlay) only while mounted.
    Q_PROPERTY(bool barMounted READ barMounted NOTIFY barMountedChanged)
    Q_PROPERTY(bool watchingScroll READ watchingScroll NOTIFY watchingScrollChanged)

public:
    static constexpr int kHideDelayMs = 55;
    static constexpr int kUnmountDelayMs = 220;
    static constexpr int kAnimationMs = 150;
    static constexpr double kScrollThreshold = 2;
    static constexpr double kHiddenScale = 0.88;
    // The bar's right edge 14 inside the row's, its top 8 above the row's; 34 high.
    static constexpr double kRightInset = 14;
    static constexpr double kTopLift = 8;
    static constexpr double kBarHeight = 34;

    // Where the bar sits in the overlay: its top, its distance from the overlay's right edge and
    // the widest it may be.
    struct Placement {
        bool shown = false;
        double top = 0;
        double right = 0;
        double maxWidth = 0;
    };

    explicit HoverFloatingActionsModel(QObject *parent = nullptr);
    ~HoverFloatingActionsModel() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QString itemKey() const { return m_itemKey; }
    void setItemKey(const QString &key);
    bool animationsAllowed() const { return m_animationsAllowed; }
    void setAnimationsAllowed(bool allowed);
    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);
    double windowHeight() const { return m_windowHeight; }
    void setWindowHeight(double height);
    bool hoverTracking() const;
    double scrollOffset() const { return m_scrollOffset; }
    void setScrollOffset(double offset);
    bool rowHovered() const { return m_rowHovered; }
    void setRowHovered(bool hovered);
    bool barHovered() const { return m_barHovered; }
    void setBarHovered(bool hovered);
    int lockCount() const { return m_lockCount; }
    bool hovered() const { return m_hovered; }
    bool barVisible() const { return m_hovered || m_lockCount > 0; }
    bool barMounted() const { return m_mounted; }
    bool watchingScroll() const { return m_watching; }
    // 150 ms, or 0 under reduced motion.
    Q_INVOKABLE static int animationMs();

    // The bar's set-lock callback: true raises the count, false lowers it (never below 0).
    Q_INVOKABLE void setLock(bool locked);
    // Hides everything at once and cancels both timers.
    Q_INVOKABLE void resetNow();

    // Placement of the bar in an overlay of overlaySize for a row whose box in overlay
    // coordinates is `row`. `viewport` is the scrollable's visible box in overlay coordinates,
    // or an empty rectangle when the row is in no scrollable (or either is not laid out yet).
    static Placement place(const QRectF &row, const QSizeF &overlaySize, const QRectF &viewport);
    // The same for QML: {shown, top, right, maxWidth}.
    Q_INVOKABLE static QVariantMap placement(const QRectF &row, const QSizeF &overlaySize, const QRectF &viewport);

signals:
    void enabledChanged();
    void itemKeyChanged();
    void animationsAllowedChanged();
    void windowSizeChanged();
    void scrollOffsetChanged();
    void rowHoveredChanged();
    void barHoveredChanged();
    void lockCountChanged();
    void hoveredChanged();
    void barVisibleChanged();
    void barMountedChanged();
    void watchingScrollChanged();

private:
    void synchronize();
    void hideTimerFired();
    void unmountTimerFired();
    bool held() const { return m_rowHovered || m_barHovered || m_lockCount > 0; }
    void cancelTimers();
    void setHovered(bool hovered);
    void setMounted(bool mounted);
    void setLockCount(int count);
    void setWatching(bool watching);
    void setRowHoveredFlag(bool hovered);
    void setBarHoveredFlag(bool hovered);

    AppTimer &m_timer;
    AppTimer::Id m_hideTimer = 0;
    AppTimer::Id m_unmountTimer = 0;
    bool m_enabled = true;
    QString m_itemKey;
    bool m_animationsAllowed = true;
    double m_windowWidth = 1280;
    double m_windowHeight = 800;
    double m_scrollOffset = 0;
    double m_scrollStart = 0;
    bool m_watching = false;
    bool m_rowHovered = false;
    bool m_barHovered = false;
    int m_lockCount = 0;
    bool m_hovered = false;
    bool m_mounted = false;
};
