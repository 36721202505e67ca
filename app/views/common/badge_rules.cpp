#include "views/common/badge_rules.h"

#include "l10n/app_localizations.h"

#include <QTextBoundaryFinder>
#include <QUrl>

QList<Role> BadgeRules::badgeRoles(const QList<Role> &roles)
{
    QList<Role> out;
    for (const Role &role : roles) {
        if (role.showBadge && !role.isDefault)
            out.append(role);
    }
    return out;
}

bool BadgeRules::isUsablePictureUrl(const QString &url)
{
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QUrl parsed(trimmed, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == QLatin1StringView("https") || scheme == QLatin1StringView("http"))
           && !parsed.host().isEmpty();
}

bool BadgeRules::isVectorPicture(const QString &url)
{
    QString clean = url;
    const qsizetype q = clean.indexOf(u'?');
    if (q >= 0)
        clean.truncate(q);
    return clean.toLower().trimmed().endsWith(QLatin1StringView(".svg"));
}

QString BadgeRules::roleLetter(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("\u2605");
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = finder.toNextBoundary();
    return trimmed.left(end > 0 ? end : trimmed.size()).toUpper();
}

QString BadgeRules::roleIconTooltip(const QString &name, const QString &description)
{
    return description.isEmpty() ? name : name + QStringLiteral(" \u2014 ") + description;
}

QString BadgeRules::rolePillTooltip(const QString &name, const QString &description)
{
    if (!name.isEmpty() && !description.isEmpty())
        return name + QStringLiteral(" \u2014 ") + description;
    return name.isEmpty() ? description : name;
}

QString BadgeRules::rolePriceText(const Role &role, bool showPrice, const AppLocalizations &l10n)
{
    if (!showPrice || !role.isPurchasable || role.priceEmeralds <= 0)
        return {};
    return QString::number(role.priceEmeralds) + (role.isMonthly() ? l10n.perMonthSuffix() : QString());
}

QString BadgeRules::remainingCounter(int badgeRoleCount)
{
    return badgeRoleCount > kMaxBadges ? u'+' + QString::number(badgeRoleCount - kMaxBadges) : QString();
}

QString BadgeRules::tooltipForJoinDate(const std::optional<QDateTime> &joined, const QDateTime &now, const AppLocalizations &l10n)
{
    if (!joined || !joined->isValid() || joined->toUTC().date().year() < 2000)
        return l10n.newToAcademyBadge();
    const qint64 ms = joined->toUTC().msecsTo(now.toUTC());
    const qint64 days = ms <= 0 ? 0 : ms / (24LL * 3600 * 1000);
    const QString when = days < 1 ? l10n.newToAcademyJoinedToday() : l10n.newToAcademyJoinedDaysAgo(days);
    return l10n.newToAcademyBadge() + QStringLiteral(" \u2022 ") + when;
}

QString BadgeRules::verifiedTooltip(const Academy &academy, const AppLocalizations &l10n)
{
    if (!academy.isVerified)
        return {};
    const QString custom = academy.customBadge.trimmed();
    return custom.isEmpty() ? l10n.verifiedAcademy() : l10n.verifiedAcademy() + QStringLiteral(" \u2022 ") + custom;
}

QString BadgeRules::verifiedContextText(const Academy &academy, const AppLocalizations &l10n)
{
    if (!academy.isVerified)
        return {};
    const QString custom = academy.customBadge.trimmed();
    return custom.isEmpty() ? l10n.verifiedAcademy() : l10n.verified() + QStringLiteral(" \u2022 ") + custom;
}

QVariantList BadgeRules::visibleBadgeRoles(const QVariantList &roles) const
{
    QVariantList out;
    for (const QVariant &v : roles) {
        bool show = false;
        bool isDefault = false;
        if (v.canConvert<Role>() && v.metaType() == QMetaType::fromType<Role>()) {
            const Role role = v.value<Role>();
            show = role.showBadge;
            isDefault = role.isDefault;
        } else {
            const QVariantMap m = v.toMap();
            show = m.value(QStringLiteral("showBadge"), m.value(QStringLiteral("show_badge"))).toBool();
            isDefault = m.value(QStringLiteral("isDefault"), m.value(QStringLiteral("is_default"))).toBool();
        }
        if (show && !isDefault)
            out.append(v);
    }
    return out;
}

QString BadgeRules::newMemberTooltip(const QDateTime &joined) const
{
    return tooltipForJoinDate(joined.isValid() ? std::optional<QDateTime>(joined) : std::nullopt, QDateTime::currentDateTimeUtc(),
                              AppLocalizations::current());
}

QString BadgeRules::priceText(bool purchasable, qint64 price, bool monthly, bool showPrice) const
{
    Role role;
    role.isPurchasable = purchasable;
    role.priceEmeralds = price;
    role.periodType = monthly ? QStringLiteral("monthly") : QStringLiteral("one_time");
    return rolePriceText(role, showPrice, AppLocalizations::current());
}

QString BadgeRules::verifiedTooltipText(bool verified, const QString &customBadge) const
{
    Academy academy;
    academy.isVerified = verified;
    academy.customBadge = customBadge;
    return verifiedTooltip(academy, AppLocalizations::current());
}

QString BadgeRules::verifiedContext(bool verified, const QString &customBadge) const
{
    Academy academy;
    academy.isVerified = verified;
    academy.customBadge = customBadge;
    return verifiedContextText(academy, AppLocalizations::current());
}
