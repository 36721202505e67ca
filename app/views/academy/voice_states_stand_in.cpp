#include "views/academy/voice_states_stand_in.h"

#include "services/api_client.h"
#include "utils/strict_id.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

void VoiceStatesStandIn::setAcademyId(const QString &academyId)
{
    if (academyId == m_academyId)
        return;
    m_academyId = academyId;
    emit academyIdChanged();
    fetch();
}

void VoiceStatesStandIn::fetch()
{
    const int generation = ++m_generation;
    if (!m_names.isEmpty()) {
        m_names.clear();
        emit namesChanged();
    }
    const std::optional<qint64> id = StrictId::positive(m_academyId);
    if (!id)
        return;
    m_calls.append(QStringLiteral("voiceStates(%1)").arg(*id));
    [](QPointer<VoiceStatesStandIn> self, qint64 academyId, int generation) -> QCoro::Task<void> {
        const QString path = QStringLiteral("/api/v1/academies/%1/voice-states").arg(academyId);
        const ApiResponse response = co_await ApiClient::get(path);
        // An answer for an academy no longer shown changes nothing.
        if (!self || self->m_generation != generation || !response.isSuccess())
            co_return;
        QVariantMap names;
        const QJsonArray states = response.jsonList();
        for (const QJsonValue &v : states) {
            const QJsonObject state = v.toObject();
            const qint64 channel = state.value(QStringLiteral("channel_id")).toInteger();
            const QString name = state.value(QStringLiteral("display_name")).toString();
            if (channel <= 0 || name.isEmpty())
                continue;
            QStringList list = names.value(QString::number(channel)).toStringList();
            list.append(name);
            names.insert(QString::number(channel), list);
        }
        self->m_names = names;
        emit self->namesChanged();
    }(this, *id, generation);
}
