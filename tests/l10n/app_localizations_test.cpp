#include "test_languages.h"
#include "l10n/app_localizations.h"
#include "l10n/message_args.h"
#include "l10n/name_markers.h"

#include <gtest/gtest.h>

namespace {

// Restores the Uzbek current table after a test that loads another.
class CurrentTable : public ::testing::Test {
protected:
    void TearDown() override { AppLocalizations::load(QStringLiteral("uz")); }
};
} // namespace

TEST(AppLocalizations, LanguageChoiceByLocale)
{
    struct Case {
        const char *locale;
        const char *code;
        const char *cancel;
    } cases[] = {
        {"ru_RU", "ru", "Отмена"},       {"ru-RU", "ru", "Отмена"},     {"uz-Latn-UZ", "uz", "Bekor qilish"},
        {"uz_Latn_UZ", "uz", "Bekor qilish"}, {"en", "en", "Cancel"}, {"EN-us", "en", "Cancel"},
        {"kk", "kk", "Cancel"},          {"de_DE", "de", "Cancel"},     {"tr", "tr", "Cancel"},
        {"iw", "he", "Cancel"},          {"in", "id", "Cancel"},        {"", "uz", "Bekor qilish"},
    };
    for (const auto &c : cases) {
        const AppLocalizations table{QString::fromUtf8(c.locale)};
        EXPECT_EQ(table.localeName(), QString::fromUtf8(c.code)) << c.locale;
        EXPECT_EQ(table.cancel(), QString::fromUtf8(c.cancel)) << c.locale;
    }
    EXPECT_TRUE(AppLocalizations::isSupported(QStringLiteral("ru_RU")));
    EXPECT_FALSE(AppLocalizations::isSupported(QStringLiteral("de")));
    EXPECT_EQ(AppLocalizations::supportedLocales(), (QStringList{"uz", "en", "ru"}));
}

TEST_F(CurrentTable, LoadMakesTheCurrentTable)
{
    AppLocalizations::load(QStringLiteral("en"));
    EXPECT_EQ(AppLocalizations::current().accessDenied(), QStringLiteral("Access denied."));
    AppLocalizations::load(QStringLiteral("ru_RU"));
    EXPECT_EQ(AppLocalizations::current().localeName(), QStringLiteral("ru"));
    EXPECT_EQ(AppLocalizations::current().user(), QStringLiteral("Пользователь"));
}

TEST(AppLocalizations, RussianPluralRule)
{
    const QString one = QStringLiteral("one"), few = QStringLiteral("few"), many = QStringLiteral("many");
    const std::pair<qint64, QString> cases[] = {
        {1, one},   {21, one},  {31, one},   {101, one},  {-1, one},   {2, few},    {3, few},   {4, few},
        {22, few},  {23, few},  {24, few},   {102, few},  {104, few},  {-2, few},   {-3, few},  {0, many},
        {5, many},  {11, many}, {12, many},  {13, many},  {14, many},  {19, many},  {111, many}, {112, many},
        {1000, many}, {std::numeric_limits<qint64>::min(), many}, {std::numeric_limits<qint64>::max(), many},
    };
    for (const auto &[n, form] : cases)
        EXPECT_EQ(MessageArgs::ruPlural(n, one, few, many), form) << n;
}

TEST(AppLocalizations, CountMessages)
{
    EXPECT_EQ(en.memberCount(1), QStringLiteral("1 member"));
    EXPECT_EQ(en.memberCount(0), QStringLiteral("0 members"));
    EXPECT_EQ(en.memberCount(-1), QStringLiteral("-1 members"));
    EXPECT_EQ(ru.memberCount(21), QStringLiteral("21 участник"));
    EXPECT_EQ(ru.memberCount(22), QStringLiteral("22 участника"));
    EXPECT_EQ(ru.memberCount(11), QStringLiteral("11 участников"));
    EXPECT_EQ(uz.memberCount(1), QStringLiteral("1 ta a'zo"));
    EXPECT_EQ(uz.memberCount(5), QStringLiteral("5 ta a'zo"));
    EXPECT_EQ(en.forumRepliesCount(1), QStringLiteral("1 reply"));
    EXPECT_EQ(en.hoursCount(1), QStringLiteral("1 hour"));
    EXPECT_EQ(en.minutesCount(1), QStringLiteral("1 minute"));
    EXPECT_EQ(en.newMemberDaysOption(1), QStringLiteral("1 day"));
    EXPECT_EQ(en.newMemberDaysOption(2), QStringLiteral("2 days"));
    EXPECT_EQ(ru.startsInDays(2), QStringLiteral("Начнётся через 2 дня"));
    EXPECT_EQ(ru.startsInDays(5), QStringLiteral("Начнётся через 5 дней"));
    EXPECT_EQ(en.joinGroupForEmeraldsBtn(1, false), QStringLiteral("Join for 1 emerald"));
    EXPECT_EQ(en.joinGroupForEmeraldsBtn(3, true), QStringLiteral("Subscribe for 3 emeralds / mo"));
    EXPECT_EQ(ru.joinGroupForEmeraldsBtn(3, true), QStringLiteral("Подписаться за 3 изумруда / мес"));
    EXPECT_EQ(uz.joinGroupForEmeraldsBtn(3, true), QStringLiteral("3 zumrad / oy evaziga qo'shilish"));
    for (const AppLocalizations *table : {&en, &ru, &uz}) {
        EXPECT_TRUE(table->walletNegativeBalanceDesc(40).contains(QStringLiteral("-40")));
        EXPECT_EQ(table->onboardingProgressCount(2, 5), QStringLiteral("2/5"));
    }
}

TEST(AppLocalizations, ArgumentsAreInsertedAsGiven)
{
    EXPECT_EQ(en.noFriendsMatch(QStringLiteral("ali")), QStringLiteral("No friends match \"ali\""));
    EXPECT_EQ(ru.deleteCategoryConfirm(QStringLiteral("Math")), QStringLiteral("Удалить категорию «Math»? Каналы сохранятся без категории."));
    EXPECT_EQ(en.userWithId(qint64(9007199254740993)), QStringLiteral("User #9007199254740993"));
    EXPECT_EQ(uz.timeAt(QStringLiteral("14:30")), QStringLiteral("Soat 14:30 da"));
    EXPECT_EQ(en.tooManyRequestsWait(12), QStringLiteral("Too many attempts. Wait 12 sec."));
    EXPECT_EQ(uz.welcomeToKorvel(), uz.welcomeNotificationTitle());
    EXPECT_EQ(ru.socialPlatformYouTube(), QStringLiteral("YouTube"));
}

TEST(AppLocalizations, NameMarkersAndPrivateUseCharacters)
{
    const QString first = NameMarkers::marker(0), second = NameMarkers::marker(1);
    for (const AppLocalizations *table : {&en, &ru, &uz}) {
        const QString text = table->twoAreTyping(first, second);
        EXPECT_EQ(text.count(first), 1);
        EXPECT_EQ(text.count(second), 1);
        EXPECT_LT(text.indexOf(first), text.indexOf(second));
        EXPECT_EQ(table->isTyping().count(first), 1);
    }
    // A name cannot carry a marker of its own into a message.
    const QString sneaky = QStringLiteral("Ali") + QChar(0xE001) + QChar(0xF8FF);
    EXPECT_EQ(en.rolesFor(sneaky), QStringLiteral("Roles for Ali"));
    EXPECT_EQ(en.twoAreTyping(sneaky, QStringLiteral("Vali")), QStringLiteral("Ali and Vali are typing..."));
    EXPECT_EQ(en.userWithId(QString(QChar(0xE000))), QStringLiteral("User #"));
}

TEST(AppLocalizations, NameMarkerSplitting)
{
    using S = NameMarkers::Segment;
    const QString text = QChar(0xE000) + QStringLiteral(" and ") + QChar(0xE001) + QStringLiteral(" are typing") + QChar(0xE005);
    EXPECT_EQ(NameMarkers::split(text, 2), (QList<S>{{{}, 0}, {QStringLiteral(" and "), -1}, {{}, 1}, {QStringLiteral(" are typing"), -1}}));
    // A marker past the list of names is dropped, not shown.
    EXPECT_EQ(NameMarkers::split(text, 1), (QList<S>{{{}, 0}, {QStringLiteral(" and  are typing"), -1}}));
}

TEST(AppLocalizations, FormatSecondsCompact)
{
    const struct {
        qint64 seconds;
        const char *en, *ru, *uz;
    } cases[] = {
        {0, "0s", "0 с", "0s"},          {-5, "-5s", "-5 с", "-5s"},         {59, "59s", "59 с", "59s"},
        {60, "1m", "1 мин", "1 daq"},    {61, "1m 1s", "1 мин 1 с", "1 daq 1s"}, {3599, "59m 59s", "59 мин 59 с", "59 daq 59s"},
        {3600, "1h", "1 ч", "1 soat"},   {3660, "1h 1m", "1 ч 1 мин", "1 soat 1 daq"}, {3661, "1h 1m", "1 ч 1 мин", "1 soat 1 daq"},
        {7199, "1h 59m", "1 ч 59 мин", "1 soat 59 daq"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(en.formatSecondsCompact(c.seconds), QString::fromUtf8(c.en)) << c.seconds;
        EXPECT_EQ(ru.formatSecondsCompact(c.seconds), QString::fromUtf8(c.ru)) << c.seconds;
        EXPECT_EQ(uz.formatSecondsCompact(c.seconds), QString::fromUtf8(c.uz)) << c.seconds;
    }
}

TEST(AppLocalizations, PartnerCountryName)
{
    EXPECT_EQ(en.partnerCountryName(QStringLiteral("kz")), QStringLiteral("Kazakhstan"));
    EXPECT_EQ(ru.partnerCountryName(QStringLiteral("KZ")), QStringLiteral("Казахстан"));
    EXPECT_EQ(uz.partnerCountryName(QStringLiteral("uz")), QStringLiteral("O'zbekiston"));
    EXPECT_EQ(en.partnerCountryName(QString()), QStringLiteral("International"));
    EXPECT_EQ(uz.partnerCountryName(QStringLiteral("DE")), QStringLiteral("Xalqaro"));
}

TEST(AppLocalizations, EmojiLabel)
{
    EXPECT_EQ(uz.emojiLabel(QStringLiteral("Grinning Face")), QStringLiteral("Keng tabassum"));
    EXPECT_EQ(en.emojiLabel(QStringLiteral("Grinning Face")), QStringLiteral("Grinning face"));
    EXPECT_EQ(ru.emojiLabel(QStringLiteral("Star-Struck")), QStringLiteral("Звёзды в глазах"));
    EXPECT_EQ(en.emojiLabel(QStringLiteral("OK Hand")), QStringLiteral("OK hand"));
    EXPECT_EQ(uz.emojiLabel(QStringLiteral("grinning face")), QStringLiteral("grinning face"));
    EXPECT_EQ(uz.emojiLabel(QStringLiteral("No Such Emoji")), QStringLiteral("No Such Emoji"));
}

TEST(AppLocalizations, ApiFailureMapping)
{
    const struct {
        const char *message;
        int status;
        std::optional<qint64> retryAfter;
        QString expected;
    } cases[] = {
        {"username taken", 0, {}, en.unableToReachServerCheckConnection()},
        {"", 401, {}, en.sessionExpiredSignInAgain()},
        {"", 429, 12, QStringLiteral("Too many attempts. Wait 12 sec.")},
        {"", 429, 0, en.tooManyRequestsShort()},
        {"", 429, {}, en.tooManyRequestsShort()},
        {"", 413, {}, en.requestBodyTooLarge()},
        {"username is taken", 503, {}, en.serviceTemporarilyUnavailable()},
        {"  Username Is TOO SHORT  ", 400, {}, en.usernameTooShort()},
        {"username already exists", 409, {}, en.usernameTaken()},
        {"username at most 32", 400, {}, en.usernameTooLong()},
        {"Username may contain only letters", 422, {}, en.usernameInvalidChars()},
        {"Insufficient balance", 400, {}, en.notEnoughEmeralds()},
        {"cannot remove the last sign-in method", 400, {}, en.cannotUnlinkOnlyAccount()},
        {"account is linked to another user", 409, {}, en.accountAlreadyLinked()},
        {"Invite expired", 404, {}, en.invalidInviteDesc()},
        {"Channel is full", 403, {}, en.channelFull()},
        {"Review needs feedback explaining what needs revision", 400, {}, en.homeworkRevisionFeedbackRequiredError()},
        {"URL is too long", 400, {}, en.homeworkInvalidUrlError()},
        {"max 8000 characters", 400, {}, en.forumTextTooLongError()},
        {"nope", 400, {}, en.checkEnteredDetails()},
        {"nope", 422, {}, en.checkEnteredDetails()},
        {"", 403, {}, en.accessDenied()},
        {"", 404, {}, en.itemUnavailable()},
        {"", 409, {}, en.actionConflict()},
        {"", 418, {}, en.actionFailedTryAgain()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(en.apiFailure(QString::fromUtf8(c.message), c.status, c.retryAfter), c.expected) << c.message << " " << c.status;
    EXPECT_EQ(en.apiFailure(QString(), 400, {}), en.checkEnteredDetails());
    EXPECT_NE(en.homeworkRevisionFeedbackRequiredError(), en.homeworkReviewFeedbackHint());
    EXPECT_EQ(ru.apiFailure(QString(), 0, {}), QStringLiteral("Не удалось подключиться к Korvel. Проверьте интернет."));
}
