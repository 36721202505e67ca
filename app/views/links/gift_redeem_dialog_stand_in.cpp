#include "views/links/gift_redeem_dialog_stand_in.h"

QStringList &GiftRedeemDialogStandIn::calls()
{
    static QStringList recorded;
    return recorded;
}

void GiftRedeemDialogStandIn::show(QObject *, const QString &code)
{
    calls().append(QStringLiteral("gift ") + code);
}
