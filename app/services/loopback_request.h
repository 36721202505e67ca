#pragma once

#include "korvel_app_export.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The head of one HTTP request that reached the sign-in redirect listener: its request line
// and the query of its target, form-decoded ("+" is a space, then percent-decoding). Header
// fields are not looked at. Pure: no I/O, and any bytes parse (to a request that is not
// well-formed at worst).
class KORVEL_APP_EXPORT LoopbackRequest {
public:
    using Parameter = std::pair<QString, QString>;

    // `head`: the bytes before the blank line that ends the request head.
    static LoopbackRequest parse(QByteArrayView head);

    // The request line is exactly a method, a target and a version, one space apart.
    bool isWellFormed() const { return m_wellFormed; }
    const QByteArray &method() const { return m_method; }
    // The target up to "?", as sent (not decoded).
    const QByteArray &path() const { return m_path; }
    const QList<Parameter> &query() const { return m_query; }
    // Every value of the query parameter `name`, in order.
    QStringList values(const QString &name) const;

    // A well-formed GET of exactly /callback whose query carries `state` once, equal to
    // expectedState; never true for an empty expectedState.
    bool isCallbackFor(const QString &expectedState) const;
    // The first `error` / `code` value, if the query has one.
    std::optional<QString> error() const { return first(QStringLiteral("error")); }
    std::optional<QString> code() const { return first(QStringLiteral("code")); }

private:
    std::optional<QString> first(const QString &name) const;

    bool m_wellFormed = false;
    QByteArray m_method;
    QByteArray m_path;
    QList<Parameter> m_query;
};
