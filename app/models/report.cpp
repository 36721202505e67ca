#include "models/report.h"

#include "l10n/app_localizations.h"
#include "models/record_icons.h"

namespace {

using namespace Qt::StringLiterals;

// Keys of the message table, named as the table names them.
namespace Text {
// User reasons
constexpr ReportText reasonUserInappropriateProfile{u"Inappropriate profile content",
    u"Неприемлемое содержимое профиля", u"Nomaqbul profil mazmuni"};
constexpr ReportText reasonUserInappropriateProfileEx{
    u"Offensive avatar photo, obscene bio text, vulgar display name, or banner.",
    u"Оскорбительное фото профиля, непристойный текст о себе, вульгарное имя или баннер.",
    u"Haqoratli avatar surati, odobsiz bio matni, qo'pol ism yoki banner."};
constexpr ReportText reasonUserImpersonation{u"Impersonation & fake identity",
    u"Выдача себя за другого и фальшивая личность", u"Boshqa shaxs nomidan chiqish va soxta shaxs"};
constexpr ReportText reasonUserImpersonationEx{
    u"Pretending to be an educator, staff member, friend, brand, or public figure.",
    u"Выдаёт себя за преподавателя, сотрудника, друга, бренд или публичную личность.",
    u"O'qituvchi, xodim, do'st, brend yoki taniqli shaxs qiyofasiga kirish."};
constexpr ReportText reasonUserHarassmentDms{u"Unwanted harassment or DMs",
    u"Преследование или нежелательные сообщения", u"Ta'qib yoki istalmagan xabarlar"};
constexpr ReportText reasonUserHarassmentDmsEx{
    u"Persistent unwanted messages, voice call spamming, stalking, or harassment.",
    u"Настойчивые нежелательные сообщения, спам звонками, слежка или преследование.",
    u"Doimiy istalmagan xabarlar, qo'ng'iroqlar bilan spam, kuzatish yoki ta'qib."};
constexpr ReportText reasonUserScamFraud{u"Scammer or fraudulent account",
    u"Мошенник или поддельный аккаунт", u"Firibgar yoki soxta hisob"};
constexpr ReportText reasonUserScamFraudEx{
    u"Attempting to steal credentials, fake sales, money extortion, or malicious bot.",
    u"Попытки украсть данные для входа, фальшивые продажи, вымогательство денег или вредоносный бот.",
    u"Kirish ma'lumotlarini o'g'irlashga urinish, soxta savdo, pul undirish yoki zararli bot."};
constexpr ReportText reasonUserUnderageSafety{u"Minor safety concern",
    u"Угроза безопасности несовершеннолетних", u"Voyaga yetmaganlar xavfsizligi"};
constexpr ReportText reasonUserUnderageSafetyEx{
    u"Predatory behavior, safety violations, or exploitation regarding minors.",
    u"Хищническое поведение, нарушения безопасности или эксплуатация несовершеннолетних.",
    u"Voyaga yetmaganlarga nisbatan yirtqichona xatti-harakat, xavfsizlik buzilishi yoki ekspluatatsiya."};
constexpr ReportText reasonUserOther{u"Other account violation",
    u"Другое нарушение аккаунта", u"Hisobning boshqa qoidabuzarligi"};
constexpr ReportText reasonUserOtherEx{u"Other account behaviors that breach community safety guidelines.",
    u"Другое поведение аккаунта, нарушающее правила безопасности сообщества.",
    u"Hamjamiyat xavfsizlik qoidalarini buzadigan boshqa xatti-harakatlar."};

// Academy reasons
constexpr ReportText reasonAcademyIllicitContent{u"Illegal or dangerous material",
    u"Незаконные или опасные материалы", u"Noqonuniy yoki xavfli material"};
constexpr ReportText reasonAcademyIllicitContentEx{
    u"Sharing piracy, malware, dangerous files, or contraband within the academy.",
    u"Распространение пиратского контента, вредоносных программ, опасных файлов или контрабанды в академии.",
    u"Akademiyada qaroqchilik, zararli dastur, xavfli fayllar yoki kontrabanda tarqatish."};
constexpr ReportText reasonAcademyHateExtremism{u"Hate group or extremism",
    u"Группа ненависти или экстремизм", u"Nafrat guruhi yoki ekstremizm"};
constexpr ReportText reasonAcademyHateExtremismEx{
    u"Academy dedicated to spreading hate, radicalism, terrorism, or violence.",
    u"Академия, созданная для распространения ненависти, радикализма, терроризма или насилия.",
    u"Nafrat, radikalizm, terrorizm yoki zo'ravonlikni tarqatishga qaratilgan akademiya."};
constexpr ReportText reasonAcademyScamFraud{u"Financial fraud or scams",
    u"Финансовое мошенничество", u"Moliyaviy firibgarlik"};
constexpr ReportText reasonAcademyScamFraudEx{u"Fake investment schemes, pyramid schemes, or fraudulent paid services.",
    u"Фальшивые инвестиционные схемы, финансовые пирамиды или мошеннические платные услуги.",
    u"Soxta investitsiya sxemalari, moliyaviy piramidalar yoki firibgarona pullik xizmatlar."};
constexpr ReportText reasonAcademyRaidCoordination{u"Raid coordination & attacks",
    u"Организация рейдов и атак", u"Reyd va hujumlarni uyushtirish"};
constexpr ReportText reasonAcademyRaidCoordinationEx{
    u"Organizing mass spam raids, DDoS attacks, or harassment brigading.",
    u"Организация массовых спам-рейдов, DDoS-атак или групповой травли.",
    u"Ommaviy spam reydlari, DDoS hujumlari yoki guruh bo'lib ta'qib qilishni uyushtirish."};
constexpr ReportText reasonAcademyImpersonation{u"Impersonating an organization",
    u"Выдача себя за организацию", u"Tashkilot nomidan chiqish"};
constexpr ReportText reasonAcademyImpersonationEx{
    u"Pretending to be an official university, institution, or verified brand.",
    u"Выдаёт себя за официальный университет, учреждение или подтверждённый бренд.",
    u"Rasmiy universitet, muassasa yoki tasdiqlangan brend qiyofasiga kirish."};
constexpr ReportText reasonAcademyOther{u"Other academy issue",
    u"Другая проблема с академией", u"Akademiyadagi boshqa muammo"};
constexpr ReportText reasonAcademyOtherEx{u"Other violations of community guidelines within this academy.",
    u"Другие нарушения правил сообщества в этой академии.",
    u"Ushbu akademiyadagi hamjamiyat qoidalarining boshqa buzilishlari."};

// Message reasons
constexpr ReportText reasonMessageHarassment{u"Harassment, bullying, or threats",
    u"Травля, издевательства или угрозы", u"Ta'qib, haqorat yoki tahdidlar"};
constexpr ReportText reasonMessageHarassmentEx{
    u"Targeted insults, direct personal attacks, threats, or cyberbullying.",
    u"Целенаправленные оскорбления, личные нападки, угрозы или кибербуллинг.",
    u"Maqsadli haqoratlar, shaxsiy hujumlar, tahdidlar yoki kiberbulling."};
constexpr ReportText reasonMessageSpam{u"Spam, advertising, or flooding",
    u"Спам, реклама или флуд", u"Spam, reklama yoki flud"};
constexpr ReportText reasonMessageSpamEx{
    u"Repeated message flooding, bot advertising, referral spam, or promo links.",
    u"Повторяющийся флуд, реклама ботами, реферальный спам или промо-ссылки.",
    u"Takroriy xabarlar bilan flud, bot reklamasi, referal spam yoki promo havolalar."};
constexpr ReportText reasonMessageScamPhishing{u"Scam, fraud, or phishing links",
    u"Мошенничество или фишинговые ссылки", u"Firibgarlik yoki fishing havolalari"};
constexpr ReportText reasonMessageScamPhishingEx{
    u"Fake giveaways, account-stealing phishing links, or financial scams.",
    u"Фальшивые розыгрыши, фишинговые ссылки для кражи аккаунтов или финансовое мошенничество.",
    u"Soxta sovg'a o'yinlari, hisobni o'g'irlaydigan fishing havolalari yoki moliyaviy firibgarlik."};
constexpr ReportText reasonMessageHateSpeech{u"Hate speech & discrimination",
    u"Язык вражды и дискриминация", u"Nafrat nutqi va kamsitish"};
constexpr ReportText reasonMessageHateSpeechEx{
    u"Slurs, racism, religious discrimination, or promoting hate against groups.",
    u"Оскорбления, расизм, религиозная дискриминация или разжигание ненависти к группам.",
    u"Haqoratli so'zlar, irqchilik, diniy kamsitish yoki guruhlarga nisbatan nafratni targ'ib qilish."};
constexpr ReportText reasonMessageInappropriate{u"Inappropriate or NSFW media",
    u"Неприемлемые или откровенные материалы", u"Nomaqbul yoki odobsiz media"};
constexpr ReportText reasonMessageInappropriateEx{
    u"Sexually suggestive media, explicit imagery, or vulgar NSFW content.",
    u"Материалы сексуального характера, откровенные изображения или вульгарный контент.",
    u"Jinsiy mazmundagi media, ochiq-oydin tasvirlar yoki qo'pol kontent."};
constexpr ReportText reasonMessageViolence{u"Violence or dangerous threats",
    u"Насилие или опасные угрозы", u"Zo'ravonlik yoki xavfli tahdidlar"};
constexpr ReportText reasonMessageViolenceEx{u"Physical harm threats, weapon threats, or self-harm encouragement.",
    u"Угрозы физической расправы, угрозы оружием или призывы к самоповреждению.",
    u"Jismoniy zarar yetkazish, qurol bilan tahdid yoki o'ziga zarar yetkazishga undash."};
constexpr ReportText reasonMessageOther{u"Other message violation",
    u"Другое нарушение в сообщении", u"Xabardagi boshqa qoidabuzarlik"};
constexpr ReportText reasonMessageOtherEx{u"Other message violations that breach community safety guidelines.",
    u"Другие нарушения в сообщениях, противоречащие правилам безопасности сообщества.",
    u"Hamjamiyat xavfsizlik qoidalarini buzadigan boshqa xabar qoidabuzarliklari."};

// Shop-item reasons
constexpr ReportText reportReasonProductScam{u"Scam or fraud", u"Мошенничество", u"Firibgarlik"};
constexpr ReportText reportReasonProductScamSub{
    u"Taking emeralds without delivering the promised item or service",
    u"Получение изумрудов без предоставления обещанного товара или услуги",
    u"Va'da qilingan mahsulot yoki xizmatni bermasdan zumradlarni olish"};
constexpr ReportText reportReasonProductMisleadingPerk{u"Misleading perk or role description",
    u"Вводящее в заблуждение описание привилегии или роли", u"Imtiyoz yoki rolning chalg'ituvchi tavsifi"};
constexpr ReportText reportReasonProductMisleadingPerkSub{
    u"Advertised permissions, access, or benefits do not match reality",
    u"Заявленные права, доступ или преимущества не соответствуют действительности",
    u"E'lon qilingan huquqlar, kirish yoki afzalliklar haqiqatga mos kelmaydi"};
constexpr ReportText reportReasonProductInvalidVoucher{u"Invalid voucher code or broken file",
    u"Недействительный код или повреждённый файл", u"Yaroqsiz kod yoki buzilgan fayl"};
constexpr ReportText reportReasonProductInvalidVoucherSub{
    u"Fake promo code, dead link, or empty/unusable digital file",
    u"Фальшивый промокод, нерабочая ссылка или пустой/непригодный цифровой файл",
    u"Soxta promokod, ishlamaydigan havola yoki bo'sh/yaroqsiz raqamli fayl"};
constexpr ReportText reportReasonProductInappropriate{u"Prohibited or inappropriate item",
    u"Запрещённый или неприемлемый товар", u"Taqiqlangan yoki nomaqbul mahsulot"};
constexpr ReportText reportReasonProductInappropriateSub{u"Content that violates Korvel safety guidelines",
    u"Контент, нарушающий правила безопасности Korvel", u"Korvel qoidalariga zid yoki zararli kontent"};
constexpr ReportText reportReasonProductCopyright{u"Copyright or pirated material",
    u"Нарушение авторских прав или пиратский материал", u"Mualliflik huquqi buzilishi yoki qaroqchilik materiali"};
constexpr ReportText reportReasonProductCopyrightSub{
    u"Unauthorized resale of someone else's course, book, or work",
    u"Несанкционированная перепродажа чужого курса, книги или работы",
    u"Birovning kursi, kitobi yoki ishini ruxsatsiz qayta sotish"};
} // namespace Text

ReportReasonItem reason(const char *code, const AppIconData &icon, const ReportText &title, const ReportText &subtitle)
{
    return ReportReasonItem{QString::fromLatin1(code), icon, &title, &subtitle};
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

QString ReportText::in(const AppLocalizations &localizations) const
{
    return localizations.tr(QString::fromUtf16(en), QString::fromUtf16(ru), QString::fromUtf16(uz));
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
    return titleText ? titleText->in(localizations) : QString();
}

QString ReportReasonItem::subtitle(const AppLocalizations &localizations) const
{
    return subtitleText ? subtitleText->in(localizations) : QString();
}

const QList<ReportReasonItem> &ReportReasonItem::reasonsFor(ReportTargetType target)
{
    using namespace RecordIcons;
    using namespace Text;
    static const QList<ReportReasonItem> user = {
        reason("user_inappropriate_profile", kAccount, reasonUserInappropriateProfile, reasonUserInappropriateProfileEx),
        reason("user_impersonation", kProfiles, reasonUserImpersonation, reasonUserImpersonationEx),
        reason("user_harassment_dms", kChat, reasonUserHarassmentDms, reasonUserHarassmentDmsEx),
        reason("user_scam_fraud", kError, reasonUserScamFraud, reasonUserScamFraudEx),
        reason("user_underage_safety", kShield, reasonUserUnderageSafety, reasonUserUnderageSafetyEx),
        reason("user_other", kMore, reasonUserOther, reasonUserOtherEx),
    };
    static const QList<ReportReasonItem> academy = {
        reason("academy_illicit_content", kIllicitContent, reasonAcademyIllicitContent, reasonAcademyIllicitContentEx),
        reason("academy_hate_extremism", kWarning, reasonAcademyHateExtremism, reasonAcademyHateExtremismEx),
        reason("academy_scam_fraud", kError, reasonAcademyScamFraud, reasonAcademyScamFraudEx),
        reason("academy_raid_coordination", kGroups, reasonAcademyRaidCoordination, reasonAcademyRaidCoordinationEx),
        reason("academy_impersonation", kVerifiedBadge, reasonAcademyImpersonation, reasonAcademyImpersonationEx),
        reason("academy_other", kMore, reasonAcademyOther, reasonAcademyOtherEx),
    };
    static const QList<ReportReasonItem> message = {
        reason("message_harassment", kRaisedHand, reasonMessageHarassment, reasonMessageHarassmentEx),
        reason("message_spam", kSpam, reasonMessageSpam, reasonMessageSpamEx),
        reason("message_scam_phishing", kError, reasonMessageScamPhishing, reasonMessageScamPhishingEx),
        reason("message_hate_speech", kHateSpeech, reasonMessageHateSpeech, reasonMessageHateSpeechEx),
        reason("message_inappropriate", kBlock, reasonMessageInappropriate, reasonMessageInappropriateEx),
        reason("message_violence", kWarning, reasonMessageViolence, reasonMessageViolenceEx),
        reason("message_other", kMore, reasonMessageOther, reasonMessageOtherEx),
    };
    // The last shop-item reason shares the message list's "other" texts.
    static const QList<ReportReasonItem> shopItem = {
        reason("product_scam_fraud", kError, reportReasonProductScam, reportReasonProductScamSub),
        reason("product_misleading_perk", kWarning, reportReasonProductMisleadingPerk,
               reportReasonProductMisleadingPerkSub),
        reason("product_invalid_voucher", kInvalidVoucher, reportReasonProductInvalidVoucher,
               reportReasonProductInvalidVoucherSub),
        reason("product_inappropriate", kBlock, reportReasonProductInappropriate, reportReasonProductInappropriateSub),
        reason("product_copyright", kBook, reportReasonProductCopyright, reportReasonProductCopyrightSub),
        reason("product_other", kMore, reasonMessageOther, reasonMessageOtherEx),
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
