#include "providers/people_session.h"

#include "providers/auth_provider.h"
#include "services/auto_presence_service.h"

#include <QDebug>
#include <QJSEngine>

PeopleSession::PeopleSession(QObject *parent) : QObject(parent) {}

PeopleSession &PeopleSession::instance()
{
    static PeopleSession *session = new PeopleSession();
    return *session;
}

PeopleSession *PeopleSession::create(QQmlEngine *, QJSEngine *)
{
    PeopleSession &session = instance();
    QJSEngine::setObjectOwnership(&session, QJSEngine::CppOwnership);
    session.bind(AuthProvider::current());
    return &session;
}

void PeopleSession::bind(AuthProvider *auth)
{
    if (!auth || auth == m_auth)
        return;
    if (m_auth)
        disconnect(m_auth, nullptr, this, nullptr);
    m_auth = auth;
    connect(auth, &AuthProvider::changed, this, &PeopleSession::onSessionChanged);
    connect(auth, &QObject::destroyed, this, &PeopleSession::stop);
    onSessionChanged();
}

void PeopleSession::onSessionChanged()
{
    const bool signedIn = m_auth && m_auth->isAuthenticated() && m_auth->currentUser();
    if (!signedIn) {
        stop();
        return;
    }
    if (m_userId != 0 && m_auth->currentUser()->id != m_userId)
        stop(); // another account: nothing of the former one survives
    if (m_userId == 0)
        start();
}

void PeopleSession::start()
{
    m_userId = m_auth->currentUser()->id;
    WebSocketService *socket = &m_auth->socket();
    // Presence first: the other stores hand it the statuses they load.
    m_presence = std::make_unique<PresenceProvider>();
    m_presence->init(socket);
    // The signed-in user shows what the automatic presence service says, from now on.
    const auto showOwnStatus = [presence = m_presence.get(), userId = m_userId] {
        presence->setStatus(userId, AutoPresenceService::instance().effectiveDisplayStatus());
    };
    showOwnStatus();
    connect(&AutoPresenceService::instance(), &AutoPresenceService::changed, m_presence.get(), showOwnStatus);
    m_members = std::make_unique<MemberProvider>();
    m_members->init(socket);
    qDebug() << "[PeopleSession] Stores made for the signed-in user";
    emit storesChanged();
}

void PeopleSession::stop()
{
    if (m_userId == 0)
        return;
    m_userId = 0;
    m_members->clear();
    m_members->dispose();
    m_presence->clear();
    m_presence->dispose();
    // Views may still hold the stores until they see the change.
    m_members.release()->deleteLater();
    m_presence.release()->deleteLater();
    qDebug() << "[PeopleSession] Stores released";
    emit storesChanged();
}
