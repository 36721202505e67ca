#include "models/report.h"

#include "l10n/app_localizations.h"
#include "models/record_icons.h"

namespace {

using namespace Qt::StringLiterals;

ReportReasonItem reason(const char *code, const AppIconData &icon, ReportTextKey title, ReportTextKey subtitle)
{
    return ReportReasonItem{QString::fromLatin1(code), icon, title, subtitle};
}

} // namespace

ReportTargetType reportTargetTypeFromString(const QString &text)
{
    const QString t = text.toLower().trimmed();
    if (t == "user"_L1)
        return ReportTargetType::user;
    if (t == "academy"_L1)
        return ReportTargetType::academy;
    if (t == "shop_item"_L1 || t == "role"_L1)
        return ReportTargetType::shopItem;
    return ReportTargetType::message;
}

QString reportTargetTypeWireName(ReportTargetType type)
{
    switch (type) {
    case ReportTargetType::user:
        return u"user"_s;
    case ReportTargetType::academy:
        return u"academy"_s;
    case ReportTargetType::shopItem:
        return u"shop_item"_s;
    case ReportTargetType::message:
        break;
    }
    return u"message"_s;
}

QString reportTargetTypeDebugName(ReportTargetType type)
{
    return u"ReportTargetType."_s
        + (type == ReportTargetType::shopItem ? u"shopItem"_s : reportTargetTypeWireName(type));
}

QString ReportReasonItem::title() const
{
    return title(AppLocalizations::current());
}

QString ReportReasonItem::subtitle() const
{
    return subtitle(AppLocalizations::current());
}

QString ReportReasonItem::title(const AppLocalizations &localizations) const
{
    return titleKey ? (localizations.*titleKey)() : QString();
}

QString ReportReasonItem::subtitle(const AppLocalizations &localizations) const
{
    return subtitleKey ? (localizations.*subtitleKey)() : QString();
}

const QList<ReportReasonItem> &ReportReasonItem::reasonsFor(ReportTargetType target)
{
    using namespace RecordIcons;
    using T = MessageTable;
    static const QList<ReportReasonItem> user = {
        reason("user_inappropriate_profile", kAccount, &T::reasonUserInappropriateProfile, &T::reasonUserInappropriateProfileEx),
        reason("user_impersonation", kProfiles, &T::reasonUserImpersonation, &T::reasonUserImpersonationEx),
        reason("user_harassment_dms", kChat, &T::reasonUserHarassmentDms, &T::reasonUserHarassmentDmsEx),
        reason("user_scam_fraud", kError, &T::reasonUserScamFraud, &T::reasonUserScamFraudEx),
        reason("user_underage_safety", kShield, &T::reasonUserUnderageSafety, &T::reasonUserUnderageSafetyEx),
        reason("user_other", kMore, &T::reasonUserOther, &T::reasonUserOtherEx),
    };
    static const QList<ReportReasonItem> academy = {
        reason("academy_illicit_content", kIllicitContent, &T::reasonAcademyIllicitContent, &T::reasonAcademyIllicitContentEx),
        reason("academy_hate_extremism", kWarning, &T::reasonAcademyHateExtremism, &T::reasonAcademyHateExtremismEx),
        reason("academy_scam_fraud", kError, &T::reasonAcademyScamFraud, &T::reasonAcademyScamFraudEx),
        reason("academy_raid_coordination", kGroups, &T::reasonAcademyRaidCoordination, &T::reasonAcademyRaidCoordinationEx),
        reason("academy_impersonation", kVerifiedBadge, &T::reasonAcademyImpersonation, &T::reasonAcademyImpersonationEx),
        reason("academy_other", kMore, &T::reasonAcademyOther, &T::reasonAcademyOtherEx),
    };
    static const QList<ReportReasonItem> message = {
        reason("message_harassment", kRaisedHand, &T::reasonMessageHarassment, &T::reasonMessageHarassmentEx),
        reason("message_spam", kSpam, &T::reasonMessageSpam, &T::reasonMessageSpamEx),
        reason("message_scam_phishing", kError, &T::reasonMessageScamPhishing, &T::reasonMessageScamPhishingEx),
        reason("message_hate_speech", kHateSpeech, &T::reasonMessageHateSpeech, &T::reasonMessageHateSpeechEx),
        reason("message_inappropriate", kBlock, &T::reasonMessageInappropriate, &T::reasonMessageInappropriateEx),
        reason("message_violence", kWarning, &T::reasonMessageViolence, &T::reasonMessageViolenceEx),
        reason("message_other", kMore, &T::reasonMessageOther, &T::reasonMessageOtherEx),
    };
    // The last shop-item reason shares the message list's "other" texts.
    static const QList<ReportReasonItem> shopItem = {
        reason("product_scam_fraud", kError, &T::reportReasonProductScam, &T::reportReasonProductScamSub),
        reason("product_misleading_perk", kWarning, &T::reportReasonProductMisleadingPerk,
               &T::reportReasonProductMisleadingPerkSub),
        reason("product_invalid_voucher", kInvalidVoucher, &T::reportReasonProductInvalidVoucher,
               &T::reportReasonProductInvalidVoucherSub),
        reason("product_inappropriate", kBlock, &T::reportReasonProductInappropriate, &T::reportReasonProductInappropriateSub),
        reason("product_copyright", kBook, &T::reportReasonProductCopyright, &T::reportReasonProductCopyrightSub),
        reason("product_other", kMore, &T::reasonMessageOther, &T::reasonMessageOtherEx),
    };
    switch (target) {
    case ReportTargetType::user:
        return user;
    case ReportTargetType::academy:
        return academy;
    case ReportTargetType::shopItem:
        return shopItem;
    case ReportTargetType::message:
        break;
    }
    return message;
}
