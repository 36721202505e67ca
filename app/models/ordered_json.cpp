#include "models/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

OrderedJson::OrderedJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        m_value = value.toBool();
        break;
    case QJsonValue::Double: {
        const QVariant v = value.toVariant();
        if (v.typeId() == QMetaType::LongLong)
            m_value = v.toLongLong();
        else
            m_value = value.toDouble();
        break;
    }
    case QJsonValue::String:
        m_value = value.toString();
        break;
    case QJsonValue::Array: {
        Array items;
        const QJsonArray a = value.toArray();
        items.reserve(size_t(a.size()));
        for (const QJsonValue &v : a)
            items.emplace_back(v);
        m_value = std::move(items);
        break;
    }
    case QJsonValue::Object: {
        Object items;
        const QJsonObject o = value.toObject();
        items.reserve(size_t(o.size()));
        for (auto it = o.begin(); it != o.end(); ++it)
            items.emplace_back(it.key(), OrderedJson(it.value()));
        m_value = std::move(items);
        break;
    }
    default:
        break;
    }
}

OrderedJson &OrderedJson::insert(const QString &key, OrderedJson value)
{
    if (!isObject())
        m_value = Object{};
    auto &items = std::get<Object>(m_value);
    for (auto &item : items) {
        if (item.first == key) {
            item.second = std::move(value);
            return *this;
        }
    }
    items.emplace_back(key, std::move(value));
    return *this;
}

OrderedJson &OrderedJson::append(OrderedJson value)
{
    if (!isArray())
        m_value = Array{};
    std::get<Array>(m_value).push_back(std::move(value));
    return *this;
}

OrderedJson OrderedJson::value(const QString &key) const
{
    if (const Object *items = objectItems()) {
        for (const auto &item : *items) {
            if (item.first == key)
                return item.second;
        }
    }
    return {};
}

QJsonValue OrderedJson::toJsonValue() const
{
    return std::visit(
        [](const auto &v) -> QJsonValue {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return QJsonValue(QJsonValue::Null);
            } else if constexpr (std::is_same_v<T, Array>) {
                QJsonArray a;
                for (const OrderedJson &item : v)
                    a.append(item.toJsonValue());
                return a;
            } else if constexpr (std::is_same_v<T, Object>) {
                QJsonObject o;
                for (const auto &item : v)
                    o.insert(item.first, item.second.toJsonValue());
                return o;
            } else {
                return QJsonValue(v);
            }
        },
        m_value);
}

namespace {
void writeString(QByteArray &out, const QString &s)
{
    // QJsonDocument's escaping, without building a document per string.
    const QByteArray quoted = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    out.append(quoted.constData() + 1, quoted.size() - 2);
}
} // namespace

void OrderedJson::write(QByteArray &out) const
{
    std::visit(
        [&out](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out.append("null");
            } else if constexpr (std::is_same_v<T, bool>) {
                out.append(v ? "true" : "false");
            } else if constexpr (std::is_same_v<T, qint64>) {
                out.append(QByteArray::number(v));
            } else if constexpr (std::is_same_v<T, double>) {
                const QByteArray n = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
                out.append(n.constData() + 1, n.size() - 2);
            } else if constexpr (std::is_same_v<T, QString>) {
                writeString(out, v);
            } else if constexpr (std::is_same_v<T, Array>) {
                out.append('[');
                bool firstItem = true;
                for (const OrderedJson &item : v) {
                    if (!firstItem)
                        out.append(',');
                    firstItem = false;
                    item.write(out);
                }
                out.append(']');
            } else {
                out.append('{');
                bool firstItem = true;
                for (const auto &item : v) {
                    if (!firstItem)
                        out.append(',');
                    firstItem = false;
                    writeString(out, item.first);
                    out.append(':');
                    item.second.write(out);
                }
                out.append('}');
            }
        },
        m_value);
}

QByteArray OrderedJson::toJson() const
{
    QByteArray out;
    write(out);
    return out;
}
