#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <utility>
#include <variant>
#include <vector>

// A JSON value whose objects keep the order their keys were inserted in. QJsonObject sorts
// its keys; records whose written form has a fixed key order build one of these instead.
class OrderedJson {
public:
    using Array = std::vector<OrderedJson>;
    using Object = std::vector<std::pair<QString, OrderedJson>>;

    OrderedJson() = default; // null
    OrderedJson(std::nullptr_t) {}
    OrderedJson(bool b) : m_value(b) {}
    OrderedJson(int n) : m_value(qint64(n)) {}
    OrderedJson(qint64 n) : m_value(n) {}
    OrderedJson(double d) : m_value(d) {}
    OrderedJson(const QString &s) : m_value(s) {}
    OrderedJson(const char *s) : m_value(QString::fromUtf8(s)) {}
    // Objects coming from QJsonValue keep QJsonObject's (sorted) order.
    OrderedJson(const QJsonValue &value);
    OrderedJson(const QJsonObject &object) : OrderedJson(QJsonValue(object)) {}
    OrderedJson(const QJsonArray &array) : OrderedJson(QJsonValue(array)) {}
    OrderedJson(Array array) : m_value(std::move(array)) {}
    OrderedJson(Object object) : m_value(std::move(object)) {}

    static OrderedJson object() { return OrderedJson(Object{}); }
    static OrderedJson array() { return OrderedJson(Array{}); }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isObject() const { return std::holds_alternative<Object>(m_value); }
    bool isArray() const { return std::holds_alternative<Array>(m_value); }

    // Object: replaces the key's value in place, or appends the key. A null value turns into an object.
    OrderedJson &insert(const QString &key, OrderedJson value);
    // Array: appends. A null value turns into an array.
    OrderedJson &append(OrderedJson value);

    // The value of a key of an object (null when absent or not an object).
    OrderedJson value(const QString &key) const;
    const Object *objectItems() const { return std::get_if<Object>(&m_value); }
    const Array *arrayItems() const { return std::get_if<Array>(&m_value); }

    QJsonValue toJsonValue() const;
    QJsonObject toJsonObject() const { return toJsonValue().toObject(); }
    // Compact JSON text in insertion order.
    QByteArray toJson() const;

private:
    void write(QByteArray &out) const;

    std::variant<std::monostate, bool, qint64, double, QString, Array, Object> m_value;
};
