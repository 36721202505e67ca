#include "views/links/user_invite_accept_dialog_stand_in.h"

QStringList &UserInviteAcceptDialogStandIn::calls()
{
    static QStringList recorded;
    return recorded;
}

std::function<void(qint64 userId)> &UserInviteAcceptDialogStandIn::lastOpenConversation()
{
    static std::function<void(qint64 userId)> callback;
    return callback;
}

void UserInviteAcceptDialogStandIn::show(QObject *, const QString &code, std::function<void(qint64 userId)> onOpenConversation)
{
    lastOpenConversation() = std::move(onOpenConversation);
    calls().append(QStringLiteral("userInvite ") + code);
}
