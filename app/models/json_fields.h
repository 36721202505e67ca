#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <array>

// The members of one object that a record reads. Keys are looked up in table order until every
// member of the object has been found, so a record that knows many optional and alternate keys
// pays only for the few a server object carries: put the common keys first in the table.
template<size_t N>
class JsonFields {
public:
    using Keys = std::array<QLatin1StringView, N>;

    JsonFields(const QJsonObject &json, const Keys &keys) : m_json(json)
    {
        m_positions.fill(-1);
        const qsizetype members = json.size();
        qsizetype found = 0;
        const auto begin = json.constBegin();
        const auto end = json.constEnd();
        for (size_t i = 0; i < N && found < members; ++i) {
            const auto it = json.constFind(keys[i]);
            if (it != end) {
                m_positions[i] = it - begin;
                ++found;
            }
        }
    }

    // Undefined when the object does not hold the key.
    QJsonValue operator[](size_t index) const
    {
        const qsizetype position = m_positions[index];
        return position < 0 ? QJsonValue(QJsonValue::Undefined) : QJsonValue((m_json.constBegin() + position).value());
    }

    // The first of the keys whose value is present and not null; undefined when none is.
    template<typename... Index>
    QJsonValue first(Index... indexes) const
    {
        for (size_t i : {size_t(indexes)...}) {
            const QJsonValue v = (*this)[i];
            if (!v.isNull() && !v.isUndefined())
                return v;
        }
        return QJsonValue(QJsonValue::Undefined);
    }

private:
    const QJsonObject &m_json;
    std::array<qsizetype, N> m_positions;
};
