#pragma once

#include "models/academy.h"
#include "models/role.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppLocalizations;

// The decisions of the role, user and academy badges: which roles show, which face a badge
// draws, and every tooltip and label text.
class BadgeRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr int kMaxBadges = 3;

    // Roles flagged to show a badge, without the default role, in order.
    static QList<Role> badgeRoles(const QList<Role> &roles);
    // Not empty and, trimmed, an http(s) address with a host.
    Q_INVOKABLE static bool isUsablePictureUrl(const QString &url);
    // The address without its query, lower-cased and trimmed, ends in ".svg".
    Q_INVOKABLE static bool isVectorPicture(const QString &url);
    // First grapheme of the trimmed name upper-cased; "★" for a blank name.
    Q_INVOKABLE static QString roleLetter(const QString &name);
    // The badge's tooltip: the name, with " — " and the description when there is one.
    Q_INVOKABLE static QString roleIconTooltip(const QString &name, const QString &description);
    // The pill's tooltip: name, description or both; empty when neither.
    Q_INVOKABLE static QString rolePillTooltip(const QString &name, const QString &description);
    // The pill's price text, empty when no chip shows.
    static QString rolePriceText(const Role &role, bool showPrice, const AppLocalizations &l10n);
    // "+N" of the row's counter pill, empty when every badge fits.
    Q_INVOKABLE static QString remainingCounter(int badgeRoleCount);

    // The new-member tooltip for a joined date, counted in whole UTC days up to `now`.
    static QString tooltipForJoinDate(const std::optional<QDateTime> &joined, const QDateTime &now, const AppLocalizations &l10n);
    // The owner badge wins over the new-member badge.
    static bool showsNewMemberBadge(bool owner, bool newMember) { return newMember && !owner; }

    // For views: roles given as records or plain maps with "show_badge"/"is_default".
    Q_INVOKABLE QVariantList visibleBadgeRoles(const QVariantList &roles) const;
    Q_INVOKABLE QString newMemberTooltip(const QDateTime &joined) const;
    Q_INVOKABLE QString priceText(bool purchasable, qint64 price, bool monthly, bool showPrice) const;
    Q_INVOKABLE QString verifiedTooltipText(bool verified, const QString &customBadge) const;
    Q_INVOKABLE QString verifiedContext(bool verified, const QString &customBadge) const;

    // Verified academies only: the badge's tooltip and the context pill's text; empty otherwise.
    static QString verifiedTooltip(const Academy &academy, const AppLocalizations &l10n);
    static QString verifiedContextText(const Academy &academy, const AppLocalizations &l10n);
};
