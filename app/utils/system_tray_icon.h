#pragma once

#include "utils/desktop_tray_icon.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <memory>

// The tray icon over QSystemTrayIcon with a QMenu; rows with a check mark are checkable actions.
class KORVEL_APP_EXPORT SystemTrayIcon final : public DesktopTrayIcon {
    Q_OBJECT
public:
    explicit SystemTrayIcon(QObject *parent = nullptr);
    ~SystemTrayIcon() override;

    void setImage(const QIcon &image) override;
    void setToolTip(const QString &text) override;
    void setVisible(bool visible) override;
    bool setMenu(const QList<TrayMenuRow> &rows) override;
    void release() override;

    QMenu *menu() const { return m_menu.get(); }

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
    std::unique_ptr<QMenu> m_menu;
};
