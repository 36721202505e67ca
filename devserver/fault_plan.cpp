#include "fault_plan.h"

#include <QHash>

std::optional<FaultPlan::Kind> FaultPlan::kindFromName(const QString &name)
{
    static const QHash<QString, Kind> kinds{
        {QStringLiteral("status"), Kind::Status},
        {QStringLiteral("delay"), Kind::Delay},
        {QStringLiteral("hold"), Kind::Hold},
        {QStringLiteral("refuse_refresh"), Kind::RefuseRefresh},
        {QStringLiteral("no_refresh_token"), Kind::NoRefreshToken},
        {QStringLiteral("deny_authorize"), Kind::DenyAuthorize},
        {QStringLiteral("refuse_socket"), Kind::RefuseSocket},
        {QStringLiteral("stall_socket"), Kind::StallSocket},
    };
    const auto it = kinds.find(name);
    if (it == kinds.end())
        return std::nullopt;
    return *it;
}

std::optional<FaultPlan::Fault> FaultPlan::take(Kind kind, const QString &path)
{
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->kind != kind || !path.startsWith(it->pathPrefix))
            continue;
        Fault fault = *it;
        if (--it->count <= 0)
            m_faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

std::optional<FaultPlan::Fault> FaultPlan::takeHttp(const QString &path, const QString &method)
{
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        const bool http = it->kind == Kind::Status || it->kind == Kind::Delay || it->kind == Kind::Hold;
        if (!http || !path.startsWith(it->pathPrefix) || (!it->method.isEmpty() && it->method != method))
            continue;
        Fault fault = *it;
        if (--it->count <= 0)
            m_faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

int FaultPlan::releaseHeld()
{
    std::vector<std::function<void()>> held;
    held.swap(m_held);
    for (auto &answer : held)
        answer();
    return int(held.size());
}

void FaultPlan::clear()
{
    m_faults.clear();
    releaseHeld();
}
