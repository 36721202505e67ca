#include "providers/dm_read_checkpoints.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <limits>

namespace DmReadCheckpoints {

QString keyFor(qint64 userId)
{
    return QStringLiteral("korvel_last_read_dm_") + QString::number(userId);
}

std::optional<QHash<qint64, qint64>> parse(const QString &text, QString *error)
{
    QHash<qint64, qint64> out;
    if (text.isEmpty())
        return out;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (!doc.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString() : QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        const qint64 partnerId = it.key().toLongLong(&ok);
        if (!ok || !it.value().isDouble())
            continue;
        constexpr qint64 notIntegral = std::numeric_limits<qint64>::min();
        const qint64 exact = it.value().toInteger(notIntegral);
        const double approx = it.value().toDouble();
        if (exact == notIntegral && !(approx > -9.2e18 && approx < 9.2e18))
            continue; // out of range: not a message id
        out.insert(partnerId, exact != notIntegral ? exact : qint64(approx));
    }
    return out;
}

QString serialize(const QHash<qint64, qint64> &lastReadByPartner)
{
    QJsonObject object;
    for (auto it = lastReadByPartner.cbegin(); it != lastReadByPartner.cend(); ++it)
        object.insert(QString::number(it.key()), it.value());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace DmReadCheckpoints
