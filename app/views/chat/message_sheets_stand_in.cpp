#include "views/chat/message_sheets_stand_in.h"

#include "models/message.h"

#include <QVariantMap>

void MessageSheetsStandIn::showEmojiPicker(QQuickItem *, const QJSValue &, const QJSValue &onClosed)
{
    m_calls.append(QVariantMap{{QStringLiteral("sheet"), QStringLiteral("picker")}});
    emit callsChanged();
    if (onClosed.isCallable())
        QJSValue(onClosed).call({QJSValue(QJSValue::UndefinedValue)});
}

namespace {
QString sheetMessageId(const QVariant &message)
{
    return message.metaType() == QMetaType::fromType<Message>() ? message.value<Message>().idText() : QString();
}
} // namespace

void MessageSheetsStandIn::showDetails(QQuickItem *, const QVariant &message, const QString &initialEmoji)
{
    m_calls.append(QVariantMap{{QStringLiteral("sheet"), QStringLiteral("details")},
                               {QStringLiteral("emoji"), initialEmoji},
                               {QStringLiteral("messageId"), sheetMessageId(message)}});
    emit callsChanged();
}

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
