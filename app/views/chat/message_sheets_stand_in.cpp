#include "views/chat/message_sheets_stand_in.h"

#include "models/message.h"

#include <QVariantMap>

namespace {
QString sheetMessageId(const QVariant &message)
{
    return message.metaType() == QMetaType::fromType<Message>() ? message.value<Message>().idText() : QString();
}
} // namespace

void MessageSheetsStandIn::showReport(QQuickItem *, const QVariant &message)
{
    m_calls.append(QVariantMap{{QStringLiteral("sheet"), QStringLiteral("report")},
                               {QStringLiteral("messageId"), sheetMessageId(message)}});
    emit callsChanged();
}

void MessageSheetsStandIn::clearCalls()
{
    m_calls.clear();
    emit callsChanged();
}
