#pragma once

#include <QDBusConnection>
#include <QObject>
#include <optional>

// Keeps the display awake through org.freedesktop.ScreenSaver.Inhibit on the session bus; a
// later "off" (or destruction) releases the cookie. Calls never block the UI thread.
class KeepAwakeQt : public QObject {
    Q_OBJECT
public:
    explicit KeepAwakeQt(QDBusConnection bus, QObject *parent = nullptr);
    ~KeepAwakeQt() override;

    void setEnabled(bool on);
    bool wanted() const { return m_wanted; }
    std::optional<uint> cookie() const { return m_cookie; }

Q_SIGNALS:
    void applied(); // a reply of the screen saver arrived

private:
    void release();

    QDBusConnection m_bus;
    bool m_wanted = false;
    bool m_pending = false;
    std::optional<uint> m_cookie;
};
