#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>

// One desktop notification at a time through org.freedesktop.Notifications: title and body as
// plain text, a "default" action so a click comes back as `clicked`.
class DesktopNotifierQt : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifierQt(QDBusConnection bus, QObject *parent = nullptr);

    // Replaces the current notification; `done` runs once with whether the server took it.
    void show(const QString &title, const QString &body, std::function<void(bool)> done);
    void close();
    uint currentId() const { return m_id; }

    // The body as the server will show it: escaped when the server reads markup.
    static QString plainBody(const QString &body, bool serverReadsMarkup);

Q_SIGNALS:
    void clicked();

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &action);
    void onClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    uint m_id = 0;
    bool m_markup = true; // until the server says otherwise
    quint64 m_generation = 0;
};
