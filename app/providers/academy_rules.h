#pragma once

#include "korvel_app_export.h"
#include "models/academy.h"
#include "models/academy_category.h"
#include "services/api_address.h"

#include <QList>
#include <QString>
#include <optional>

// The academy store's pure decisions: membership limit, the join "already" answer, the
// selection after a load, discovery keys and queries, and the public-academy total.
namespace AcademyRules {

inline constexpr int kMaxMemberships = 100;
inline constexpr int kDiscoverLimit = 50;
inline constexpr int kDiscoverCacheSize = 30;

// True when one more membership would pass the limit; a user already in the academy is never refused.
KORVEL_APP_EXPORT bool membershipLimitReached(qsizetype joinedCount, bool alreadyMember = false);

// A 400 or 409 whose body says the user is already in the academy (in any of the three languages).
KORVEL_APP_EXPORT bool isAlreadyMemberAnswer(int status, const QString &body);

// The academy to select after a successful load of the joined list: the fresh record of the
// selected one, else the first, else none.
KORVEL_APP_EXPORT std::optional<Academy> selectAfterLoad(const QList<Academy> &academies,
                                                         const std::optional<Academy> &selected);

// "category|sort|query|50": category trimmed ("all" when absent, blank or any case of "all"),
// sort trimmed ("recommended" when blank), query trimmed and lower-cased.
KORVEL_APP_EXPORT QString discoverCacheKey(const std::optional<QString> &category, const QString &sort,
                                           const std::optional<QString> &query);

// The discovery request's parameters: "limit", then "q", "category" and "sort" when they say something.
KORVEL_APP_EXPORT ApiQueryParams discoverQuery(const std::optional<QString> &category,
                                               const std::optional<QString> &query, const QString &sort);

// The header's integer when it holds one, else the sum of the categories' academy counts.
KORVEL_APP_EXPORT qint64 totalFromHeader(const std::optional<QString> &header, const QList<AcademyCategory> &categories);
KORVEL_APP_EXPORT qint64 sumOfCounts(const QList<AcademyCategory> &categories);

} // namespace AcademyRules
