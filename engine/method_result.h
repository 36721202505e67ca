#pragma once

#include "korvel_engine_export.h"

#include <QString>
#include <QVariant>

// How a method call ended: a value, an error with code, message and details, or no handler.
class KORVEL_ENGINE_EXPORT MethodResult {
public:
    enum class Kind { Success, Error, NotImplemented };

    MethodResult() = default; // not implemented

    static MethodResult success(QVariant value = {}) { return MethodResult(Kind::Success, std::move(value)); }
    static MethodResult error(QString code, QString message = {}, QVariant details = {})
    {
        MethodResult r(Kind::Error, {});
        r.m_code = std::move(code);
        r.m_message = std::move(message);
        r.m_details = std::move(details);
        return r;
    }
    static MethodResult notImplemented() { return MethodResult(Kind::NotImplemented, {}); }

    Kind kind() const { return m_kind; }
    bool isSuccess() const { return m_kind == Kind::Success; }
    bool isError() const { return m_kind == Kind::Error; }
    bool isNotImplemented() const { return m_kind == Kind::NotImplemented; }
    const QVariant &value() const { return m_value; }
    const QString &errorCode() const { return m_code; }
    const QString &errorMessage() const { return m_message; }
    const QVariant &errorDetails() const { return m_details; }

private:
    MethodResult(Kind kind, QVariant value) : m_kind(kind), m_value(std::move(value)) {}

    Kind m_kind = Kind::NotImplemented;
    QVariant m_value;
    QString m_code;
    QString m_message;
    QVariant m_details;
};
