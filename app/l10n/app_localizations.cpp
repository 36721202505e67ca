#include "l10n/app_localizations.h"

#include "l10n/app_locale_name.h"
#include "l10n/l10n.h"

#include <QHash>
#include <QLocale>
#include <algorithm>

namespace {
std::optional<AppLocalizations> &lastLoaded()
{
    static std::optional<AppLocalizations> table;
    return table;
}

// The last loaded table's language code, kept beside it so it can be read in place.
QString &lastLoadedLocaleName()
{
    static QString name = QStringLiteral("uz"); // what current() gives before any load
    return name;
}

MessageTable::Language languageOf(const QString &code)
{
    if (code == QLatin1String("uz"))
        return MessageTable::Language::uz;
    if (code == QLatin1String("ru"))
        return MessageTable::Language::ru;
    return MessageTable::Language::en;
}

bool containsAnyPhrase(const QString &text, std::initializer_list<const char *> phrases)
{
    for (const char *p : phrases)
        if (text.contains(QLatin1String(p)))
            return true;
    return false;
}
} // namespace

QString AppLocalizations::canonicalLanguageCode(const QString &locale)
{
    const QString subtag = locale.trimmed().section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    if (subtag.isEmpty())
        return QStringLiteral("uz");
    // Deprecated subtags that the locale data does not map for us.
    static const QHash<QString, QString> deprecated = {
        {QStringLiteral("in"), QStringLiteral("id")}, {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")}};
    if (const auto it = deprecated.constFind(subtag); it != deprecated.constEnd())
        return *it;
    const QLocale::Language language = QLocale::codeToLanguage(subtag);
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return subtag;
    const QString code = QLocale::languageToCode(language, QLocale::ISO639Part1);
    return code.isEmpty() ? QLocale::languageToCode(language) : code;
}

AppLocalizations::AppLocalizations(const QString &locale)
    : MessageTable(Language::uz), m_localeName(canonicalLanguageCode(locale))
{
    m_language = languageOf(m_localeName);
}

AppLocalizations AppLocalizations::current()
{
    const auto &last = lastLoaded();
    return last ? *last : AppLocalizations(QStringLiteral("uz"));
}

const QString &currentAppLocaleName()
{
    return lastLoadedLocaleName();
}

AppLocalizations AppLocalizations::load(const QString &locale)
{
    const QString before = lastLoaded() ? lastLoaded()->localeName() : QString();
    lastLoaded() = AppLocalizations(locale);
    lastLoadedLocaleName() = lastLoaded()->localeName();
    if (lastLoaded()->localeName() != before)
        L10n::notifyLoaded();
    return *lastLoaded();
}

bool AppLocalizations::isSupported(const QString &locale)
{
    return supportedLocales().contains(canonicalLanguageCode(locale));
}

QString AppLocalizations::tr(const QString &en, const QString &ru, const QString &uz) const
{
    switch (m_language) {
    case Language::uz:
        return uz;
    case Language::ru:
        return ru;
    case Language::en:
        break;
    }
    return en;
}

QString AppLocalizations::apiFailure(const QString &message, int statusCode, std::optional<qint64> retryAfterSeconds) const
{
    if (statusCode == 0)
        return unableToReachServerCheckConnection();
    if (statusCode == 401)
        return sessionExpiredSignInAgain();
    if (statusCode == 429)
        return retryAfterSeconds.value_or(0) > 0 ? tooManyRequestsWait(*retryAfterSeconds) : tooManyRequestsShort();
    if (statusCode == 413)
        return requestBodyTooLarge();
    if (statusCode >= 500)
        return serviceTemporarilyUnavailable();

    const QString m = message.trimmed().toLower();
    const bool username = m.contains(QLatin1String("username"));
    if (username && containsAnyPhrase(m, {"taken", "already exists"}))
        return usernameTaken();
    if (username && containsAnyPhrase(m, {"too short", "at least 3"}))
        return usernameTooShort();
    if (username && containsAnyPhrase(m, {"too long", "at most 32"}))
        return usernameTooLong();
    if (username && containsAnyPhrase(m, {"invalid", "only"}))
        return usernameInvalidChars();
    if (containsAnyPhrase(m, {"insufficient", "not enough emeralds"}))
        return notEnoughEmeralds();
    if (containsAnyPhrase(m, {"only sign-in", "last sign-in", "only linked"}))
        return cannotUnlinkOnlyAccount();
    if (containsAnyPhrase(m, {"already linked", "linked to another"}))
        return accountAlreadyLinked();
    if (m.contains(QLatin1String("invite")) && containsAnyPhrase(m, {"invalid", "expired"}))
        return invalidInviteDesc();
    if (m.contains(QLatin1String("channel")) && m.contains(QLatin1String("full")))
        return channelFull();
    if (containsAnyPhrase(m, {"late submissions are not accepted", "late edits are disabled"}))
        return homeworkLateSubmissionsDisabledError();
    if (m.contains(QLatin1String("assignment is closed")))
        return homeworkAssignmentClosedError();
    if (m.contains(QLatin1String("resubmission is not allowed")))
        return homeworkResubmitBlockedError();
    if (m.contains(QLatin1String("only enrolled learners")))
        return homeworkOnlyEnrolledCanSubmitError();
    if (m.contains(QLatin1String("education mode is not enabled")))
        return homeworkEducationDisabledError();
    if (m.contains(QLatin1String("graded submissions cannot be deleted")))
        return forumAssignmentDeleteGradedReplyBlocked();
    if (m.contains(QLatin1String("graded submissions cannot be edited")))
        return homeworkGradedEditBlockedError();
    if (m.contains(QLatin1String("graded submissions cannot be withdrawn")))
        return homeworkGradedWithdrawBlockedError();
    if (m.contains(QLatin1String("only teachers, group leaders")))
        return forumOnlyTeachersCanPostAssignmentsError();
    if (m.contains(QLatin1String("select at least one tag")))
        return forumTagRequiredApiError();
    if (m.contains(QLatin1String("post is locked")))
        return forumPostLockedApiError();
    if (m.contains(QLatin1String("hidden submission")))
        return forumHiddenSubmissionReplyBlockedError();
    if (m.contains(QLatin1String("private note")))
        return forumPrivateNoteReplyBlockedError();
    // The server asks for a comment here; the optional-comment hint would say the opposite.
    if (m.contains(QLatin1String("feedback explaining what needs revision")))
        return homeworkRevisionFeedbackRequiredError();
    if (containsAnyPhrase(m, {"invalid url", "must start with http", "url is too long"}))
        return homeworkInvalidUrlError();
    if (containsAnyPhrase(m, {"maximum 10 attachments", "too many attachments"}))
        return forumTooManyAttachmentsError();
    if (containsAnyPhrase(m, {"8000 characters", "160 characters", "180 characters", "10000 characters"}))
        return forumTextTooLongError();

    switch (statusCode) {
    case 400:
    case 422:
        return checkEnteredDetails();
    case 403:
        return accessDenied();
    case 404:
        return itemUnavailable();
    case 409:
        return actionConflict();
    default:
        return actionFailedTryAgain();
    }
}

QString AppLocalizations::formatSecondsCompact(qint64 seconds) const
{
    if (seconds < 60)
        return compactSeconds(seconds);
    const qint64 minutes = seconds / 60;
    if (minutes < 60) {
        const qint64 s = seconds % 60;
        return s != 0 ? compactMinutesSeconds(minutes, s) : compactMinutes(minutes);
    }
    const qint64 hours = minutes / 60;
    const qint64 m = minutes % 60;
    return m != 0 ? compactHoursMinutes(hours, m) : compactHours(hours);
}

QString AppLocalizations::partnerCountryName(const QString &code) const
{
    const QString c = code.toUpper();
    if (c == QLatin1String("UZ"))
        return partnerCountryUzbekistan();
    if (c == QLatin1String("KZ"))
        return partnerCountryKazakhstan();
    if (c == QLatin1String("TR"))
        return partnerCountryTurkey();
    if (c == QLatin1String("RU"))
        return partnerCountryRussia();
    return partnerCountryInternational();
}

QString AppLocalizations::joinGroupForEmeraldsBtn(qint64 price, bool monthly) const
{
    return monthly ? subscribeGroupForEmeralds(price) : joinGroupForEmeralds(price);
}

QString AppLocalizations::fileSizeUnit(qint64 index) const
{
    switch (std::clamp<qint64>(index, 0, 4)) {
    case 0:
        return fileSizeUnitBytes();
    case 1:
        return fileSizeUnitKilobytes();
    case 2:
        return fileSizeUnitMegabytes();
    case 3:
        return fileSizeUnitGigabytes();
    default:
        return fileSizeUnitTerabytes();
    }
}
