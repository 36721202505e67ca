#pragma once

#include "korvel_app_export.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

class MainWindowController;

// What the rail reads of the main window's stores beyond the academy list: unread counts per
// academy (the unread messages of its known channels), the academies with people in voice, and
// the direct-message badge (unread conversations plus unread notices). `revision` grows on
// every change so tiles re-read.
class KORVEL_APP_EXPORT AcademyRailState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(int dmBadgeCount READ dmBadgeCount NOTIFY changed)

public:
    explicit AcademyRailState(QObject *parent = nullptr);
    ~AcademyRailState() override;

    QObject *controller() const;
    void setController(QObject *controller);
    int revision() const { return m_revision; }
    int dmBadgeCount() const { return m_dmBadgeCount; }

    Q_INVOKABLE int unreadFor(const QString &academyId) const;
    Q_INVOKABLE bool hasActiveVoice(const QString &academyId) const;
    // Recomputes now (tests; the stores' signals call it otherwise).
    Q_INVOKABLE void refresh();

signals:
    void controllerChanged();
    void changed();

private:
    void rewire();
    void disconnectAll();

    QPointer<MainWindowController> m_controller;
    QList<QMetaObject::Connection> m_connections;
    QMetaObject::Connection m_storesConnection;
    QHash<qint64, int> m_unread;
    QSet<qint64> m_voice;
    int m_dmBadgeCount = 0;
    int m_revision = 0;
};
