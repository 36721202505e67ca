#pragma once

#include "korvel_app_export.h"
#include "providers/academy_provider.h"
#include "providers/dm_provider.h"
#include "providers/friendship_provider.h"
#include "providers/member_provider.h"
#include "providers/presence_provider.h"

#include <QMetaObject>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The people and conversation stores of the live main window (academies, members, presence,
// friends, direct messages) for views outside it; null while no main window is shown. The main
// window owns the stores; this only follows which one is live.
class KORVEL_APP_EXPORT PeopleSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(PresenceProvider *presence READ presence NOTIFY storesChanged)
    Q_PROPERTY(AcademyProvider *academies READ academies NOTIFY storesChanged)
    Q_PROPERTY(FriendshipProvider *friends READ friends NOTIFY storesChanged)
    Q_PROPERTY(DmProvider *dms READ dms NOTIFY storesChanged)
    Q_PROPERTY(MemberProvider *members READ members NOTIFY storesChanged)

public:
    static PeopleSession &instance();
    static PeopleSession *create(QQmlEngine *, QJSEngine *);

    PresenceProvider *presence() const;
    AcademyProvider *academies() const;
    FriendshipProvider *friends() const;
    DmProvider *dms() const;
    MemberProvider *members() const;

signals:
    void storesChanged();

private slots:
    void followCurrentWindow();

private:
    explicit PeopleSession(QObject *parent = nullptr);

    QMetaObject::Connection m_windowConnection;
};
