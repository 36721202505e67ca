#include "channel_fixture.h"
#include "devserver_fixture.h"

namespace {

constexpr qint64 kFixtureTestLocalOffset = ChannelFixture::kZoneHours * 3600;

struct FixtureRow {
    qint64 id = 0;
    qint64 author = 0;
    QDateTime at;
    QJsonObject json;
};

// The messages oldest first, with their times read back.
QList<FixtureRow> fixtureRowsOf(const QJsonArray &newestFirst)
{
    QList<FixtureRow> rows;
    for (qsizetype i = newestFirst.size() - 1; i >= 0; --i) {
        const QJsonObject m = newestFirst[i].toObject();
        rows.append({m.value(QStringLiteral("id")).toInteger(), m.value(QStringLiteral("user_id")).toInteger(),
                     QDateTime::fromString(m.value(QStringLiteral("created_at")).toString(), Qt::ISODateWithMs), m});
    }
    return rows;
}

ChannelFixture::Spec fixtureTestSpec()
{
    ChannelFixture::Spec spec;
    for (int i = 1; i <= 5; ++i)
        spec.authors.append(QJsonObject{{QStringLiteral("id"), qint64(1200000000000000000 + i)}, {QStringLiteral("username"), QStringLiteral("u%1").arg(i)}});
    spec.mediaOrigin = QStringLiteral("http://media.test/");
    return spec;
}

TEST(ChannelFixtureMessages, RiseWithTimeAndHoldEveryBoundaryTheListGroupsBy)
{
    const ChannelFixture::Spec spec = fixtureTestSpec();
    const QJsonArray served = ChannelFixture::messages(spec);
    ASSERT_EQ(served.size(), ChannelFixture::kCount);
    EXPECT_EQ(served, ChannelFixture::messages(spec)) << "the same input gives the same messages";
    EXPECT_TRUE(ChannelFixture::messages(ChannelFixture::Spec{}).isEmpty()) << "no authors, no messages";

    const QList<FixtureRow> rows = fixtureRowsOf(served);
    EXPECT_EQ(rows.first().id, ChannelFixture::kFirstId);
    EXPECT_EQ(rows.first().at, ChannelFixture::kStart);
    QSet<qint64> authors;
    QHash<qint64, int> rowOfId;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        ASSERT_TRUE(rows[i].at.isValid()) << i;
        authors.insert(rows[i].author);
        rowOfId.insert(rows[i].id, int(i));
        if (i > 0) {
            EXPECT_GT(rows[i].id, rows[i - 1].id) << i;
            EXPECT_GT(rows[i].at, rows[i - 1].at) << i;
        }
    }
    EXPECT_EQ(authors.size(), 5);

    // Same-author neighbours by what sets them apart: the gap in milliseconds, or a new day
    // locally (UTC+5) or in UTC alone.
    struct GapCase {
        const char *what;
        std::function<bool(const FixtureRow &, const FixtureRow &)> holds;
    };
    const auto gapIs = [](qint64 ms) { return [ms](const FixtureRow &a, const FixtureRow &b) { return a.at.msecsTo(b.at) == ms; }; };
    const auto localDay = [](const FixtureRow &r) { return r.at.toOffsetFromUtc(kFixtureTestLocalOffset).date(); };
    const GapCase cases[] = {
        {"5:59.999 apart: whole minutes 5, one group", gapIs(5 * 60000 + 59999)},
        {"6:00.001 apart: a new group", gapIs(6 * 60000 + 1)},
        {"exactly 5:00 apart", gapIs(5 * 60000)},
        {"one millisecond across a minute",
         [](const FixtureRow &a, const FixtureRow &b) { return a.at.msecsTo(b.at) == 1 && a.at.time().minute() != b.at.time().minute(); }},
        {"one millisecond across local midnight, the same UTC day",
         [&](const FixtureRow &a, const FixtureRow &b) {
             return a.at.msecsTo(b.at) == 1 && localDay(a) != localDay(b) && a.at.date() == b.at.date();
         }},
        {"one minute across UTC midnight, the same local day",
         [&](const FixtureRow &a, const FixtureRow &b) {
             return a.at.msecsTo(b.at) == 60000 && localDay(a) == localDay(b) && a.at.date() != b.at.date();
         }},
    };
    for (const GapCase &c : cases) {
        int found = 0;
        for (qsizetype i = 1; i < rows.size(); ++i)
            found += rows[i].author == rows[i - 1].author && c.holds(rows[i - 1], rows[i]);
        EXPECT_GE(found, 2) << c.what;
    }
    EXPECT_GE(localDay(rows.last()).toJulianDay() - localDay(rows.first()).toJulianDay(), 3);

    // A run of one author longer than the window whose every step is inside it.
    bool longRun = false;
    for (qsizetype start = 0, i = 1; i < rows.size(); ++i) {
        if (rows[i].author != rows[i - 1].author || rows[i - 1].at.secsTo(rows[i].at) >= 5 * 60)
            start = i;
        longRun |= rows[start].at.secsTo(rows[i].at) > 10 * 60;
    }
    EXPECT_TRUE(longRun);

    // Replies quote an older message of the channel, without its own quote, or, for a message
    // pages away, carry its id alone; files are records the client reads, served from the media
    // origin.
    int replies = 0, farReplies = 0, pictures = 0, documents = 0;
    for (const FixtureRow &r : rows) {
        EXPECT_EQ(r.json.value(QStringLiteral("channel_id")).toInteger(), ChannelFixture::kChannelId);
        const QJsonValue replyTo = r.json.value(QStringLiteral("reply_to_id"));
        if (!replyTo.isNull()) {
            ASSERT_TRUE(rowOfId.contains(replyTo.toInteger()));
            EXPECT_LT(replyTo.toInteger(), r.id);
            if (!r.json.contains(QStringLiteral("reply_to"))) {
                ++farReplies;
                EXPECT_GE(r.id - replyTo.toInteger(), 100) << r.id;
            } else {
                ++replies;
                const QJsonObject quoted = r.json.value(QStringLiteral("reply_to")).toObject();
                EXPECT_EQ(quoted.value(QStringLiteral("id")).toInteger(), replyTo.toInteger());
                EXPECT_EQ(quoted.value(QStringLiteral("content")), rows[rowOfId.value(replyTo.toInteger())].json.value(QStringLiteral("content")));
                EXPECT_FALSE(quoted.contains(QStringLiteral("reply_to")));
            }
        }
        for (const QJsonValue &a : r.json.value(QStringLiteral("attachments")).toArray()) {
            const QJsonObject file = a.toObject();
            EXPECT_TRUE(file.value(QStringLiteral("url")).toString().startsWith(spec.mediaOrigin));
            EXPECT_FALSE(file.value(QStringLiteral("filename")).toString().isEmpty());
            EXPECT_GT(file.value(QStringLiteral("size")).toInteger(), 0);
            const QString type = file.value(QStringLiteral("content_type")).toString();
            pictures += type.startsWith(QLatin1String("image/")) && file.value(QStringLiteral("width")).toInt() > 0;
            documents += type == QLatin1String("application/pdf");
        }
        if (r.json.value(QStringLiteral("attachments")).toArray().isEmpty())
            EXPECT_FALSE(r.json.value(QStringLiteral("content")).toString().isEmpty()) << r.id;
    }
    EXPECT_GE(replies, 10);
    EXPECT_GE(farReplies, 3);
    EXPECT_GE(pictures, 5);
    EXPECT_GE(documents, 3);
}

class MessageFixtureRoutesTest : public DevServerFixture {};

TEST_F(MessageFixtureRoutesTest, TheGeneratedChannelPagesToItsStartWithLocalMedia)
{
    const QString path = QStringLiteral("/api/v1/channels/%1/messages").arg(ChannelFixture::kChannelId);
    QList<qint64> ids;
    QString before;
    for (int page = 0; page < 20; ++page) {
        const Reply r = rest("GET", path + (before.isEmpty() ? QString() : QStringLiteral("?before=") + before));
        ASSERT_EQ(r.status, 200);
        const QJsonArray items = QJsonDocument::fromJson(r.body).array();
        EXPECT_EQ(items.size(), std::min<qsizetype>(50, ChannelFixture::kCount - ids.size()));
        if (items.isEmpty())
            break;
        for (const QJsonValue &m : items)
            ids.append(m.toObject().value(QStringLiteral("id")).toInteger());
        before = QString::number(ids.last());
        EXPECT_FALSE(r.body.contains(DevServer::kSampleMediaOrigin.toUtf8()));
        if (page == 0) {
            QUrl media = server.baseUrl();
            media.setPath(QStringLiteral("/media/attachments/"));
            EXPECT_TRUE(r.body.contains(media.toString().toUtf8()));
        }
    }
    ASSERT_EQ(ids.size(), ChannelFixture::kCount);
    EXPECT_TRUE(std::is_sorted(ids.crbegin(), ids.crend()) && std::adjacent_find(ids.cbegin(), ids.cend()) == ids.cend());
    EXPECT_EQ(ids.last(), ChannelFixture::kFirstId);
}

} // namespace
