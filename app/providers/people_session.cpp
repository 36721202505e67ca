#include "providers/people_session.h"

#include "views/home/main_window_controller.h"

#include <QJSEngine>

PeopleSession::PeopleSession(QObject *parent) : QObject(parent)
{
    connect(MainWindowController::registry(), SIGNAL(currentChanged()), this, SLOT(followCurrentWindow()));
}

PeopleSession &PeopleSession::instance()
{
    static PeopleSession *session = new PeopleSession();
    return *session;
}

PeopleSession *PeopleSession::create(QQmlEngine *, QJSEngine *)
{
    PeopleSession &session = instance();
    QJSEngine::setObjectOwnership(&session, QJSEngine::CppOwnership);
    return &session;
}

void PeopleSession::followCurrentWindow()
{
    QObject::disconnect(m_windowConnection);
    if (MainWindowController *window = MainWindowController::current())
        m_windowConnection = connect(window, &MainWindowController::storesChanged, this, &PeopleSession::storesChanged);
    emit storesChanged();
}

PresenceProvider *PeopleSession::presence() const
{
    const MainWindowController *window = MainWindowController::current();
    return window ? window->presenceProvider() : nullptr;
}

AcademyProvider *PeopleSession::academies() const
{
    const MainWindowController *window = MainWindowController::current();
    return window ? window->academyProvider() : nullptr;
}

FriendshipProvider *PeopleSession::friends() const
{
    const MainWindowController *window = MainWindowController::current();
    return window ? window->friendshipProvider() : nullptr;
}

DmProvider *PeopleSession::dms() const
{
    const MainWindowController *window = MainWindowController::current();
    return window ? window->dmProvider() : nullptr;
}

MemberProvider *PeopleSession::members() const
{
    const MainWindowController *window = MainWindowController::current();
    return window ? window->memberProvider() : nullptr;
}
