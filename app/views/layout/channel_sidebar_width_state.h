#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The sidebar pane's live width beside the rail: follows the window's clamp, a drag on the
// resize handle (kept while the window lives, across collapse and expand), a double-click reset
// and the collapse flag. While a drag runs the window's clamp waits until it ends.
class KORVEL_APP_EXPORT ChannelSidebarWidthState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(bool collapsed READ collapsed WRITE setCollapsed NOTIFY collapsedChanged)
    // 0 while collapsed.
    Q_PROPERTY(double width READ width NOTIFY widthChanged)
    // What the pane's child is laid out at: the width, or while collapsed the resolved width,
    // so that collapsing slides the child out instead of squeezing it.
    Q_PROPERTY(double childWidth READ childWidth NOTIFY widthChanged)
    Q_PROPERTY(bool resizing READ resizing NOTIFY resizingChanged)
    // -1 without a dragged width.
    Q_PROPERTY(double draggedWidth READ draggedWidthOrNone NOTIFY widthChanged)

public:
    explicit ChannelSidebarWidthState(QObject *parent = nullptr);

    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double value);
    bool collapsed() const { return m_collapsed; }
    void setCollapsed(bool value);
    double width() const { return m_width; }
    double childWidth() const;
    bool resizing() const { return m_resizing; }
    std::optional<double> draggedWidth() const { return m_dragged; }
    double draggedWidthOrNone() const { return m_dragged.value_or(-1); }
    // The width the pane should have now, collapsed or not.
    double resolvedWidth() const;

    Q_INVOKABLE void beginResize();
    Q_INVOKABLE void dragBy(double dx);
    Q_INVOKABLE void endResize();
    // Forgets the dragged width: the window's default shows at once, the clamp from the next
    // turn of the event loop on.
    Q_INVOKABLE void reset();

signals:
    void windowWidthChanged();
    void collapsedChanged();
    void widthChanged();
    void resizingChanged();

private:
    void setWidth(double value);
    void sync();
    void syncLater();

    double m_windowWidth = 0;
    bool m_collapsed = false;
    double m_width;
    bool m_resizing = false;
    bool m_syncQueued = false;
    std::optional<double> m_dragged;
};
