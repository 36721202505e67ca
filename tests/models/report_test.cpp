#include "l10n/app_localizations.h"
#include "models/record_icons.h"
#include "models/report.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(ReportReasonItem, ListsPerTarget)
{
    struct Case {
        ReportTargetType target;
        int count;
        const char *first;
        const char *last;
    } cases[] = {
        {ReportTargetType::user, 6, "user_inappropriate_profile", "user_other"},
        {ReportTargetType::academy, 6, "academy_illicit_content", "academy_other"},
        {ReportTargetType::message, 7, "message_harassment", "message_other"},
        {ReportTargetType::shopItem, 6, "product_scam_fraud", "product_other"},
    };
    const AppLocalizations languages[] = {AppLocalizations(QStringLiteral("en")), AppLocalizations(QStringLiteral("ru")),
                                          AppLocalizations(QStringLiteral("uz"))};
    QSet<QString> codes;
    for (const Case &c : cases) {
        const QList<ReportReasonItem> &list = ReportReasonItem::reasonsFor(c.target);
        EXPECT_EQ(&list, &ReportReasonItem::reasonsFor(c.target));
        ASSERT_EQ(list.size(), c.count);
        EXPECT_EQ(list.first().code, c.first);
        EXPECT_EQ(list.last().code, c.last);
        EXPECT_EQ(list.last().icon, RecordIcons::kMore);
        for (const ReportReasonItem &r : list) {
            codes.insert(r.code);
            for (const AppLocalizations &l : languages) {
                EXPECT_FALSE(r.title(l).isEmpty()) << r.code.toStdString();
                EXPECT_FALSE(r.subtitle(l).isEmpty()) << r.code.toStdString();
            }
        }
    }
    EXPECT_EQ(codes.size(), 25);

    const ReportReasonItem &messageOther = ReportReasonItem::reasonsFor(ReportTargetType::message).last();
    const ReportReasonItem &productOther = ReportReasonItem::reasonsFor(ReportTargetType::shopItem).last();
    for (const AppLocalizations &l : languages)
        EXPECT_EQ(messageOther.title(l), productOther.title(l));
    EXPECT_EQ(productOther.title(languages[0]), "Other message violation");
    EXPECT_EQ(ReportReasonItem::reasonsFor(ReportTargetType::shopItem)[3].subtitle(languages[2]),
              "Korvel qoidalariga zid yoki zararli kontent");
}

TEST(ReportReasonItem, OwnIconsAreDistinct)
{
    const QList<AppIconData> own = {
        ReportReasonItem::reasonsFor(ReportTargetType::academy)[0].icon,
        ReportReasonItem::reasonsFor(ReportTargetType::message)[1].icon,
        ReportReasonItem::reasonsFor(ReportTargetType::message)[3].icon,
        ReportReasonItem::reasonsFor(ReportTargetType::shopItem)[2].icon,
    };
    QList<AppIconData> all;
    for (auto t : {ReportTargetType::user, ReportTargetType::academy, ReportTargetType::message, ReportTargetType::shopItem})
        for (const ReportReasonItem &r : ReportReasonItem::reasonsFor(t))
            all.append(r.icon);
    for (const AppIconData &icon : own)
        EXPECT_EQ(all.count(icon), 1);
}

TEST(ReportTargetType, FromStringAndNames)
{
    struct Case {
        const char *text;
        ReportTargetType type;
    } cases[] = {
        {" Academy ", ReportTargetType::academy}, {"ROLE", ReportTargetType::shopItem},
        {"shop_item", ReportTargetType::shopItem}, {"user", ReportTargetType::user},
        {"voice", ReportTargetType::message}, {"", ReportTargetType::message},
    };
    for (const Case &c : cases)
        EXPECT_EQ(reportTargetTypeFromString(QString::fromUtf8(c.text)), c.type) << c.text;
    EXPECT_EQ(reportTargetTypeWireName(ReportTargetType::shopItem), "shop_item");
    EXPECT_EQ(reportTargetTypeDebugName(ReportTargetType::shopItem), "ReportTargetType.shopItem");
    EXPECT_EQ(reportTargetTypeDebugName(ReportTargetType::user), "ReportTargetType.user");
}
