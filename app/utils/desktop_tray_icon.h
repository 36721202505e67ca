#pragma once

#include "korvel_app_export.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

// One row of the tray's context menu: an item (plain or with a check mark) or a separator.
struct KORVEL_APP_EXPORT TrayMenuRow {
    enum class Kind { item, separator };
    Kind kind = Kind::item;
    QString id;    // what rowClicked reports; empty for separators and rows without an action
    QString label;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;

    static TrayMenuRow separator() { return TrayMenuRow{Kind::separator, {}, {}, false, false, false}; }
    bool operator==(const TrayMenuRow &) const = default;
};

// The desktop kit's tray icon: image, tooltip, visibility and one context menu (opened by a
// right click). Clicks on the icon and on menu rows come back as signals.
class KORVEL_APP_EXPORT DesktopTrayIcon : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void setImage(const QIcon &image) = 0;
    virtual void setToolTip(const QString &text) = 0;
    virtual void setVisible(bool visible) = 0;
    // Replaces the whole menu; false when the menu could not be made (the previous one stays).
    virtual bool setMenu(const QList<TrayMenuRow> &rows) = 0;
    // Hides the icon and releases its menu.
    virtual void release() = 0;

signals:
    void clicked();
    void doubleClicked();
    void rowClicked(const QString &id);
};
