#include "providers/people_session.h"

#include "providers/auth_provider.h"
#include "services/auto_presence_service.h"

#include <QDebug>
#include <QGuiApplication>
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
    m_academies = std::make_unique<AcademyProvider>();
    m_academies->init(socket);
    m_academies->fetchAcademies();
    m_friends = std::make_unique<FriendshipProvider>();
    m_friends->init(socket); // starts the first load
    m_dms = std::make_unique<DmProvider>();
    m_dms->setCurrentUserId(m_userId);
    m_dms->init(socket);
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_dms->setAppInForeground(gui->applicationState() == Qt::ApplicationActive);
        connect(gui, &QGuiApplication::applicationStateChanged, m_dms.get(), [dms = m_dms.get()](Qt::ApplicationState state) {
            dms->setAppInForeground(state == Qt::ApplicationActive);
        });
    }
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
    m_academies->clear();
    m_academies->dispose();
    m_friends->clear();
    m_friends->dispose();
    m_dms->clearAll();
    m_dms->dispose();
    m_presence->clear();
    m_presence->dispose();
    // Views may still hold the stores until they see the change.
    m_academies.release()->deleteLater();
    m_friends.release()->deleteLater();
    m_dms.release()->deleteLater();
    m_members.release()->deleteLater();
    m_presence.release()->deleteLater();
    qDebug() << "[PeopleSession] Stores released";
    emit storesChanged();
}
