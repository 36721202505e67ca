#pragma once

#include "korvel_app_export.h"
#include "providers/academy_provider.h"
#include "providers/friendship_provider.h"
#include "providers/dm_provider.h"
#include "providers/member_provider.h"
#include "providers/presence_provider.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthProvider;
class QJSEngine;
class QQmlEngine;

// The people and conversation stores of the signed-in session (academies, members, presence,
// friends, direct messages): made when a user is signed in, bound to the session's socket,
// cleared and released at sign-out, so nothing of one account reaches the next.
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

    // Follows the session store's sign-in and sign-out; a second call with the same store does nothing.
    void bind(AuthProvider *auth);

    PresenceProvider *presence() const { return m_presence.get(); }
    AcademyProvider *academies() const { return m_academies.get(); }
    FriendshipProvider *friends() const { return m_friends.get(); }
    DmProvider *dms() const { return m_dms.get(); }
    MemberProvider *members() const { return m_members.get(); }

signals:
    void storesChanged();

private:
    explicit PeopleSession(QObject *parent = nullptr);
    void onSessionChanged();
    void start();
    void stop();

    QPointer<AuthProvider> m_auth;
    qint64 m_userId = 0;
    std::unique_ptr<PresenceProvider> m_presence;
    std::unique_ptr<AcademyProvider> m_academies;
    std::unique_ptr<FriendshipProvider> m_friends;
    std::unique_ptr<DmProvider> m_dms;
    std::unique_ptr<MemberProvider> m_members;
};
