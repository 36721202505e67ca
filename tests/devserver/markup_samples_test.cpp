#include "devserver_fixture.h"
#include "markup_samples.h"

namespace {

class MarkupSamplesTest : public DevServerFixture {};

TEST_F(MarkupSamplesTest, TheSampleChannelListsAndServesEveryTokenFamily)
{
    const Reply channels = rest("GET", QStringLiteral("/api/v1/academies/%1/channels").arg(MarkupSamples::kAcademyId));
    ASSERT_EQ(channels.status, 200);
    EXPECT_TRUE(channels.body.contains("\"markup-samples\""));

    const Reply page = rest("GET", QStringLiteral("/api/v1/channels/%1/messages").arg(MarkupSamples::kChannelId));
    ASSERT_EQ(page.status, 200);
    QString all;
    for (const QJsonValue &m : QJsonDocument::fromJson(page.body).array())
        all += m.toObject().value(QStringLiteral("content")).toString() + u'\n';
    for (const char *family : {"@everyone", "@here", "<#", "#general", "<:wave:", "<a:kvl_fire:", ":smile:", "[sticker:", "<vc_invite:",
                               "/channels/1300000000000000005?type=voice", "<t:", "<time:", "<event:", "](event://", "/teaching",
                               "/messages/", "/posts/", "```", "~~~", "**Bold**", "![data picture](data:", "![relative picture](/"})
        EXPECT_TRUE(all.contains(QLatin1StringView(family))) << family;
    // Pictures come from the devserver itself, never the sample origin.
    EXPECT_FALSE(page.body.contains(DevServer::kSampleMediaOrigin.toUtf8()));
}

} // namespace
