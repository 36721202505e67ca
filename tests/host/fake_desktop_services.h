#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// org.freedesktop.Notifications as a test double: records each notification and lets the
// test click one.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit FakeNotificationServer(QDBusConnection bus);

    struct Shown {
        uint id;
        QString summary;
        QString body;
        QStringList actions;
    };
    QList<Shown> shown;
    QList<uint> closed;
    bool markup = true;

    void click(uint id, const QString &action = QStringLiteral("default"));

public Q_SLOTS:
    uint Notify(const QString &app, uint replacesId, const QString &icon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int timeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities();

private:
    QDBusConnection m_bus;
    uint m_next = 1;
};

// org.freedesktop.ScreenSaver's inhibit calls as a test double.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    explicit FakeScreenSaver(QDBusConnection bus);
    int inhibits = 0;
    QList<uint> released;

public Q_SLOTS:
    uint Inhibit(const QString &app, const QString &reason);
    void UnInhibit(uint cookie);
};
