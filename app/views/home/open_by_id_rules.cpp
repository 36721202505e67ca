#include "views/home/open_by_id_rules.h"

#include <QJsonValue>
#include <QUrl>

namespace OpenByIdRules {

std::optional<QString> academyJoinPath(qint64 academyId, const QString &inviteCode)
{
    const QString code = inviteCode.trimmed();
    if (!code.isEmpty())
        return QStringLiteral("/api/v1/invites/") + QString::fromLatin1(QUrl::toPercentEncoding(code)) + QStringLiteral("/accept");
    if (academyId > 0)
        return QStringLiteral("/api/v1/academies/%1/members").arg(academyId);
    return std::nullopt;
}

JoinOutcome joinOutcome(int status)
{
    if ((status >= 200 && status < 300) || status == 409)
        return JoinOutcome::joined;
    if (status == 403 || status == 404 || status == 410)
        return JoinOutcome::refused;
    return JoinOutcome::failed;
}

namespace {
qint64 idFrom(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toInteger();
    if (!value.isString())
        return 0;
    const QString text = value.toString();
    if (text.isEmpty() || text.size() > 19)
        return 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? id : 0;
}
} // namespace

qint64 channelAnswerAcademyId(const QJsonObject &answer)
{
    const qint64 direct = idFrom(answer.value(QStringLiteral("academy_id")));
    if (direct > 0)
        return direct;
    return idFrom(answer.value(QStringLiteral("academy")).toObject().value(QStringLiteral("id")));
}

} // namespace OpenByIdRules
