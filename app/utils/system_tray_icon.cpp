#include "utils/system_tray_icon.h"

SystemTrayIcon::SystemTrayIcon(QObject *parent) : DesktopTrayIcon(parent), m_icon(std::make_unique<QSystemTrayIcon>())
{
    QObject::connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit clicked();
        else if (reason == QSystemTrayIcon::DoubleClick)
            emit doubleClicked();
    });
}

SystemTrayIcon::~SystemTrayIcon()
{
    release();
}

void SystemTrayIcon::setImage(const QIcon &image)
{
    if (m_icon)
        m_icon->setIcon(image);
}

void SystemTrayIcon::setToolTip(const QString &text)
{
    if (m_icon)
        m_icon->setToolTip(text);
}

void SystemTrayIcon::setVisible(bool visible)
{
    if (m_icon)
        m_icon->setVisible(visible);
}

bool SystemTrayIcon::setMenu(const QList<TrayMenuRow> &rows)
{
    if (!m_icon)
        return false;
    auto menu = std::make_unique<QMenu>();
    for (const TrayMenuRow &row : rows) {
        if (row.kind == TrayMenuRow::Kind::separator) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(row.label);
        action->setEnabled(row.enabled);
        action->setCheckable(row.checkable);
        action->setChecked(row.checked);
        if (!row.id.isEmpty()) {
            const QString id = row.id;
            QObject::connect(action, &QAction::triggered, this, [this, id] { emit rowClicked(id); });
        }
    }
    m_icon->setContextMenu(menu.get());
    // The previous menu goes only once the new one is attached.
    m_menu = std::move(menu);
    return true;
}

void SystemTrayIcon::release()
{
    if (!m_icon)
        return;
    m_icon->hide();
    m_icon->setContextMenu(nullptr);
    m_menu.reset();
    m_icon.reset();
}
