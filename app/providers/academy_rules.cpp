#include "providers/academy_rules.h"

namespace AcademyRules {

bool membershipLimitReached(qsizetype joinedCount, bool alreadyMember)
{
    return !alreadyMember && joinedCount >= kMaxMemberships;
}

bool isAlreadyMemberAnswer(int status, const QString &body)
{
    if (status != 400 && status != 409)
        return false;
    const QString lower = body.toLower();
    for (const char *word : {"already", "member", "mavjud", "joined", "qo'shil", "qoshil"}) {
        if (lower.contains(QLatin1StringView(word)))
            return true;
    }
    return false;
}

std::optional<Academy> selectAfterLoad(const QList<Academy> &academies, const std::optional<Academy> &selected)
{
    if (selected) {
        for (const Academy &a : academies) {
            if (a.id == selected->id)
                return a;
        }
    }
    if (academies.isEmpty())
        return std::nullopt;
    return academies.first();
}

QString discoverCacheKey(const std::optional<QString> &category, const QString &sort, const std::optional<QString> &query)
{
    QString cat = category ? category->trimmed() : QString();
    if (cat.isEmpty() || cat.compare(QLatin1StringView("all"), Qt::CaseInsensitive) == 0)
        cat = QStringLiteral("all");
    QString order = sort.trimmed();
    if (order.isEmpty())
        order = QStringLiteral("recommended");
    const QString q = query ? query->trimmed().toLower() : QString();
    return cat + QLatin1Char('|') + order + QLatin1Char('|') + q + QLatin1Char('|') + QString::number(kDiscoverLimit);
}

ApiQueryParams discoverQuery(const std::optional<QString> &category, const std::optional<QString> &query, const QString &sort)
{
    ApiQueryParams params{{QStringLiteral("limit"), QString::number(kDiscoverLimit)}};
    const QString q = query ? query->trimmed() : QString();
    if (!q.isEmpty())
        params.append({QStringLiteral("q"), q});
    const QString cat = category ? category->trimmed() : QString();
    // The untrimmed text decides "all", as the server's own clients do.
    if (!cat.isEmpty() && category->toLower() != QLatin1StringView("all"))
        params.append({QStringLiteral("category"), cat});
    const QString order = sort.trimmed();
    if (!order.isEmpty())
        params.append({QStringLiteral("sort"), order});
    return params;
}

qint64 sumOfCounts(const QList<AcademyCategory> &categories)
{
    qint64 sum = 0;
    for (const AcademyCategory &c : categories)
        sum += c.academyCount;
    return sum;
}

qint64 totalFromHeader(const std::optional<QString> &header, const QList<AcademyCategory> &categories)
{
    if (header) {
        bool ok = false;
        const qint64 value = header->trimmed().toLongLong(&ok);
        if (ok)
            return value;
    }
    return sumOfCounts(categories);
}

} // namespace AcademyRules
