#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

class HoverFloatingActionsModel;
class QQmlComponent;

// Wraps a list row and floats the row's action bar over its top-right corner, in the window's
// overlay layer, while the pointer is on the row or the bar or something opened from the bar
// holds it (HoverFloatingActionsModel has the rules). The row is the host's children and reads
// `hovered` for its hover look; the bar is the `bar` component, which calls setLock(true) when
// it opens a menu and setLock(false) when that closes.
//
// A list carries thousands of these, so an idle host is one plain item that takes hover
// events: the state machine is made on the first hover or lock, and the bar is built only
// once it has held through a whole frame (a row that merely passes under a resting pointer
// while the list scrolls is reset by that scroll first and never builds one). Hover is not
// tracked on mobile-class windows.
class HoverFloatingActionsHost : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // False: no bar and no hover look (anything shown goes at once).
    Q_PROPERTY(bool barEnabled READ barEnabled WRITE setBarEnabled NOTIFY barEnabledChanged)
    // A new key (ids travel as text) resets the bar: a reused row stands for another item.
    Q_PROPERTY(QString itemKey READ itemKey WRITE setItemKey NOTIFY itemKeyChanged)
    // False while the row's page or tab is inactive: the bar goes at once.
    Q_PROPERTY(bool animationsAllowed READ animationsAllowed WRITE setAnimationsAllowed NOTIFY animationsAllowedChanged)
    Q_PROPERTY(QQmlComponent *bar READ bar WRITE setBar NOTIFY barChanged)
    Q_PROPERTY(bool hovered READ hovered NOTIFY stateChanged)
    Q_PROPERTY(bool barVisible READ barVisible NOTIFY stateChanged)
    Q_PROPERTY(bool barMounted READ barMounted NOTIFY stateChanged)
    Q_PROPERTY(int lockCount READ lockCount NOTIFY stateChanged)
    // The bar's frame in the overlay and the caller's bar inside it, while built; else null.
    Q_PROPERTY(QQuickItem *barFrame READ barFrame NOTIFY barItemChanged)
    Q_PROPERTY(QQuickItem *barItem READ barItem NOTIFY barItemChanged)

public:
    explicit HoverFloatingActionsHost(QQuickItem *parent = nullptr);
    ~HoverFloatingActionsHost() override;

    bool barEnabled() const { return m_barEnabled; }
    void setBarEnabled(bool enabled);
    QString itemKey() const { return m_itemKey; }
    void setItemKey(const QString &key);
    bool animationsAllowed() const { return m_animationsAllowed; }
    void setAnimationsAllowed(bool allowed);
    QQmlComponent *bar() const { return m_bar; }
    void setBar(QQmlComponent *bar);

    bool hovered() const;
    bool barVisible() const;
    bool barMounted() const;
    int lockCount() const;
    QQuickItem *barFrame() const { return m_frame; }
    QQuickItem *barItem() const;

    // The bar's set-lock callback: true raises the lock count, false lowers it (never below 0).
    Q_INVOKABLE void setLock(bool locked);
    // The bar's frame reports the pointer on the bar.
    Q_INVOKABLE void setBarHovered(bool hovered);
    Q_INVOKABLE void resetNow();

signals:
    void barEnabledChanged();
    void itemKeyChanged();
    void animationsAllowedChanged();
    void barChanged();
    void stateChanged();
    void barItemChanged();

protected:
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private slots:
    void scrolled();

private:
    HoverFloatingActionsModel &model();
    bool mobileWindow() const;
    void mountedChanged();
    void watchingChanged();
    void frameTick();
    void buildFrame();
    void dropFrame();
    void place();
    void updateFrameShown();
    void disconnectWindow();

    std::unique_ptr<HoverFloatingActionsModel> m_model;
    QPointer<QQmlComponent> m_bar;
    QPointer<QQuickItem> m_frame;
    QPointer<QQuickItem> m_flickable;
    QMetaObject::Connection m_scroll, m_tick;
    QString m_itemKey;
    bool m_barEnabled = true;
    bool m_animationsAllowed = true;
    bool m_horizontal = false;
    // Frames seen since the bar was mounted and before it was built.
    int m_framesWaited = 0;
};
