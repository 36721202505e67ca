// Feeds arbitrary text through message formatting (message and forum views), the embed link extractors, the message
// view's link readers, the in-app target reader and the emoji token reader. Whatever they find
// must be well-formed (ids above 0, ranges inside the text and in order), formatting must be
// stable and never leave a lone surrogate, and a target read back must write the same way.
#include "fuzz_checks.h"
#include "utils/markup/embed_links.h"
#include "utils/markup/forum_markup_formatter.h"
#include "utils/markup/in_app_link.h"
#include "utils/markup/markdown_code_ranges.h"
#include "utils/markup/markup_emoji.h"
#include "utils/markup/message_formatter.h"
#include "utils/markup/message_view_links.h"

namespace {

const MessageFormatContext &markupFuzzContext()
{
    static const MessageFormatContext context = [] {
        MessageFormatContext c;
        c.messageId = 1;
        c.academyId = 3;
        Channel channel;
        channel.id = 100000000000000001;
        channel.academyId = 3;
        channel.name = QStringLiteral("general");
        c.channels = {channel};
        Member member;
        member.userId = 10;
        member.nickname = QStringLiteral("Ann Lee");
        User user;
        user.id = 10;
        user.username = QStringLiteral("ann");
        member.user = user;
        c.members = {member};
        c.events = {{5, QStringLiteral("Math Night")}};
        c.groups = {{8, QStringLiteral("Tutors"), QStringLiteral("tutors"), true}};
        return c;
    }();
    return context;
}

bool safeCode(const QString &code)
{
    if (code.isEmpty())
        return false;
    for (QChar c : code)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-') || c.unicode() > 127)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 8192)
        return 0;
    const QString raw = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const MessageFormatter::ContentState state = MessageFormatter::contentState(raw, markupFuzzContext());
    fuzzRequire(!hasLoneSurrogate(state.sanitized) && !hasLoneSurrogate(state.formatted));
    fuzzRequire(MessageFormatter::formatMentions(state.sanitized, markupFuzzContext()) == state.formatted);
    ForumFormatContext forum;
    forum.channels = markupFuzzContext().channels;
    forum.members = markupFuzzContext().members;
    forum.events = {{5, QStringLiteral("Math Night")}};
    fuzzRequire(!hasLoneSurrogate(ForumMarkupFormatter::format(raw, forum)));

    qsizetype last = 0;
    for (const MarkdownCodeRanges::Range &r : MarkdownCodeRanges::find(raw)) {
        fuzzRequire(r.start >= last && r.end > r.start && r.end <= raw.size());
        last = r.end;
    }
    last = 0;
    for (const MarkupEmojiToken &t : MarkupEmoji::findTokens(raw)) {
        fuzzRequire(t.start >= last && t.end > t.start && t.end <= raw.size());
        fuzzRequire(t.kind != MarkupEmojiToken::Kind::CustomTag || t.tag.id > 0);
        last = t.end;
    }
    const QString label = MessageFormatter::escapeLabel(raw);
    fuzzRequire(!label.contains(u'\n'));

    for (const EmbedCard &card : EmbedLinks::buildEmbedCards(raw)) {
        switch (card.kind) {
        case EmbedCard::Kind::AcademyInvite:
            fuzzRequire(safeCode(card.inviteCode));
            break;
        case EmbedCard::Kind::Academy:
            fuzzRequire(card.academyId > 0);
            break;
        case EmbedCard::Kind::Event:
            fuzzRequire(card.event.eventId > 0 && (!card.event.sessionId || (card.event.isFeedback && *card.event.sessionId > 0)));
            break;
        case EmbedCard::Kind::Group:
            fuzzRequire(card.group.groupId > 0 || safeCode(card.group.inviteCode));
            break;
        case EmbedCard::Kind::VoiceInvite:
            fuzzRequire(card.voiceInvite.academyId > 0 && card.voiceInvite.channelId > 0);
            break;
        case EmbedCard::Kind::ForumPost:
            fuzzRequire(card.forumPost.channelId > 0 && card.forumPost.postId > 0 && card.forumPost.replyId.value_or(1) > 0);
            break;
        }
    }
    fuzzRequire(EmbedLinks::extractForumPostLinks(raw).size() <= 3);
    if (const auto m = MessageViewLinks::readMessageLink(raw))
        fuzzRequire(m->channelId > 0 && m->messageId > 0);
    if (const auto p = MessageViewLinks::readForumPostLink(raw))
        fuzzRequire(p->channelId > 0 && p->postId > 0);

    const InAppTarget target = InAppLink::read(raw);
    QString written;
    switch (target.kind) {
    case InAppTarget::Kind::None:
        break;
    case InAppTarget::Kind::Channel:
        written = InAppLink::channel(target.id);
        break;
    case InAppTarget::Kind::Mention:
        written = InAppLink::mention(target.name);
        break;
    case InAppTarget::Kind::TimeOfDay:
        written = InAppLink::timeOfDay(target.value, target.style);
        break;
    case InAppTarget::Kind::Timestamp:
        written = InAppLink::timestamp(target.id, target.style);
        break;
    case InAppTarget::Kind::ForumPost:
        written = InAppLink::forumPost(target.id, target.secondId, target.replyId);
        break;
    case InAppTarget::Kind::Message:
        written = InAppLink::message(target.id, target.secondId);
        break;
    case InAppTarget::Kind::Event:
        written = InAppLink::event(target.id);
        break;
    }
    if (!written.isEmpty())
        fuzzRequire(InAppLink::read(written) == target);
    return 0;
}
