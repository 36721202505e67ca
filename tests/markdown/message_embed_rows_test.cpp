#include "utils/app_settings.h"
#include "utils/markup/mention_format_cache.h"
#include "views/markdown/message_embed_rows.h"

#include <gtest/gtest.h>

namespace {

// "kind label -> target" per row.
QString embedRowsOutline(const QString &content)
{
    QStringList parts;
    for (const MessageEmbedRows::Row &row : MessageEmbedRows::build(content, AppLocalizations(u"en"_qs)))
        parts << row.kind + u' ' + row.label + QStringLiteral(" -> ") + row.target;
    return parts.join(QStringLiteral(" | "));
}

} // namespace

TEST(MessageEmbedRows, OneRowPerCardWithTheLinkItOpens)
{
    AppSettings::Scope scope;
    AppSettings::setPublicWebOrigin(QUrl(u"https://korvel.example"_qs));
    MentionFormatCache::clear();
    const struct {
        const char16_t *content, *rows;
    } cases[] = {
        {u"no links at all", u""},
        {u"<vc_invite:4:9:stage:speaker:Ab_1>",
         u"voiceInvite \U0001F50A Voice channel invite -> https://korvel.example/academy/4/channels/9?type=stage&role=speaker&invite=Ab_1"},
        // A tag reads the role "member" as none.
        {u"hop in <vc_invite:4:9:voice:member> now", u"voiceInvite \U0001F50A Voice channel invite -> https://korvel.example/academy/4/channels/9?type=voice"},
        {u"<vc_invite:0:9>", u""},
        {u"korvel://invite/Xy_1 then events/5/feedback?session=3",
         u"academyInvite \U0001F3EB Academy invite \u00B7 Xy_1 -> korvel://invite/Xy_1 | event \U0001F4C5 Event #5 -> korvel://events/5/feedback?session=3"},
        {u"groups/7?invite=x group-invite/y https://korvel.example/academy/12",
         u"academy \U0001F3EB Academy #12 -> korvel://academy/12 | group \U0001F465 Group #7 -> korvel://groups/7?invite=x"
         u" | group \U0001F465 Group invite \u00B7 y -> korvel://group-invite/y"},
        {u"channels/8/posts/21?reply=4", u"forumPost \U0001F4AC Forum post #21 -> post://8/21?reply=4"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(embedRowsOutline(QString::fromUtf16(c.content)), QString::fromUtf16(c.rows)) << QString::fromUtf16(c.content).toStdString();
    MentionFormatCache::clear();
}
