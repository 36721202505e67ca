#include "markup_samples.h"

#include "sample_store.h"
#include "sample_text_channel.h"

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>

namespace {

// Addresses on the sample media origin are rebased to the devserver with the rest of the data.
QStringList markupSampleContents()
{
    return {
        QStringLiteral("Mentions: @everyone, @here, @Teacher Timur, @aziz and @Dilnoza Rashidova; "
                       "a word nobody owns: @someone; no mention after a letter: mail@here"),
        QStringLiteral("Channels: <#1300000000000000002>, #general, #1300000000000000011, @1300000000000000003 "
                       "and an unknown tag <#1300000000000000999>"),
        QStringLiteral("Custom emoji: <:wave:1600000000000000001> <a:kvl_fire:1600000000000000002> "
                       "one id under two names <:hello:1600000000000000001>, no tag with id 0 <:wave:0>"),
        QStringLiteral("Shortcodes: :smile: :rocket: :heart: :wave: :nonexistent_code:"),
        QStringLiteral("[sticker:1610000000000000001|https://cdn.korvel.uz/stickers/1610000000000000001.webp|Study cat|webp|false]"),
        QStringLiteral("Voice invites: <vc_invite:1100000000000000001:1300000000000000005> and "
                       "https://korvel.uz/academy/1100000000000000001/channels/1300000000000000005?type=voice"),
        QStringLiteral("Times: <t:1767225600> <t:1767225600:R> <t:1767225600:D> <t:09:30> <t:daily:18:00:R> "
                       "<time:07:45> and out of range <t:99999999999999999>"),
        QStringLiteral("Events and learning: <event:1750000000000000001>, [!Math Night](event://1750000000000000001), "
                       "https://korvel.uz/events/1750000000000000001 and https://korvel.uz/academies/1100000000000000001/teaching"),
        QStringLiteral("Links: https://korvel.uz/channels/1300000000000000002/messages/1400000000000000070 "
                       "and https://korvel.uz/channels/1300000000000000004/posts/1500000000000000001"),
        QStringLiteral("Code keeps tokens as text: `@everyone <:wave:1600000000000000001> :smile:`\n"
                       "```\n#general <t:1767225600> :rocket:\n```\n"
                       "~~~\n<#1300000000000000002>\n~~~"),
        QStringLiteral("**Bold**, *italic*, ~~struck~~, `code`, > not a quote here\n\n"
                       "> A quote with @aziz\n\n"
                       "1. first\n2. second\n\n"
                       "| Word | Meaning |\n|---|---|\n| salom | hello |\n\n"
                       "[a web link](https://example.org) and https://example.org/plain"),
        QStringLiteral("Pictures: ![https picture](https://cdn.korvel.uz/emoji/sample.png) "
                       "![data picture](data:image/png;base64,iVBORw0KGgo=) ![relative picture](/media/emoji/sample.png)"),
    };
}

} // namespace

QJsonArray MarkupSamples::messages(const QJsonObject &author)
{
    const QStringList contents = markupSampleContents();
    const QDateTime start(QDate(2025, 11, 10), QTime(9, 0), Qt::UTC);
    const qint64 authorId = author.value(QStringLiteral("id")).toInteger();
    QJsonArray newestFirst;
    for (qsizetype i = contents.size() - 1; i >= 0; --i) {
        const QString at = start.addSecs(60 * i).toString(Qt::ISODateWithMs);
        newestFirst.append(QJsonObject{
            {QStringLiteral("id"), kFirstMessageId + i},
            {QStringLiteral("channel_id"), kChannelId},
            {QStringLiteral("user_id"), authorId},
            {QStringLiteral("user"), author},
            {QStringLiteral("content"), contents[i]},
            {QStringLiteral("reply_to_id"), QJsonValue::Null},
            {QStringLiteral("attachments"), QJsonArray()},
            {QStringLiteral("reactions"), QJsonArray()},
            {QStringLiteral("is_edited"), false},
            {QStringLiteral("created_at"), at},
            {QStringLiteral("updated_at"), at},
        });
    }
    return newestFirst;
}

void MarkupSamples::install(SampleStore &store)
{
    const SampleTextChannel channel{kAcademyId, kChannelId, QStringLiteral("markup-samples"), QStringLiteral("How every kind of message markup looks"),
                                    QStringLiteral("2025-11-10T08:00:00.000Z")};
    channel.install(store, [](const QJsonObject &author) { return messages(author); });
}
