#include "views/home/internal_action_url.h"

#include "services/deep_link_service.h"

namespace {
// The word alone, with a leading slash, or with a leading slash and a query.
bool isActionWord(const QString &lower, QLatin1StringView word)
{
    if (lower == word)
        return true;
    if (!lower.startsWith(QLatin1Char('/')) || !QStringView(lower).mid(1).startsWith(word))
        return false;
    const qsizetype end = 1 + word.size();
    return lower.size() == end || lower.at(end) == QLatin1Char('?');
}

InternalActionUrl actionOf(InternalActionUrl::Kind kind)
{
    InternalActionUrl action;
    action.kind = kind;
    return action;
}

InternalActionUrl linkAction(ParsedLink::Kind kind, auto fill)
{
    InternalActionUrl action = actionOf(InternalActionUrl::Kind::link);
    action.link.kind = kind;
    fill(action.link);
    return action;
}
} // namespace

InternalActionUrl InternalActionUrl::parse(const QString &text)
{
    using K = ParsedLink::Kind;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString lower = trimmed.toLower();

    const auto profile = [](const char *section) {
        InternalActionUrl action = actionOf(Kind::profileSection);
        action.profileSection = QString::fromLatin1(section);
        return action;
    };
    if (isActionWord(lower, QLatin1StringView("wallet")))
        return profile("emeralds");
    if (isActionWord(lower, QLatin1StringView("shop")))
        return profile("shop");
    if (isActionWord(lower, QLatin1StringView("profile")))
        return profile("profile");
    for (const char *word : {"grades", "gradebook", "teaching", "learning", "talim", "homework", "assignments"}) {
        if (isActionWord(lower, QLatin1StringView(word))) {
            InternalActionUrl action = actionOf(Kind::teachingHub);
            action.gradesMode = qstrcmp(word, "grades") == 0 || qstrcmp(word, "gradebook") == 0;
            return action;
        }
    }

    // Links keep their own letter case: codes are case-sensitive.
    if (const auto t = DeepLinkService::parseTeachingLinkFromString(trimmed))
        return linkAction(K::teaching, [&](ParsedLink &l) { l.teaching = *t; });
    if (const auto f = DeepLinkService::parseForumPostLinkFromString(trimmed))
        return linkAction(K::forumPost, [&](ParsedLink &l) { l.forumPost = *f; });
    if (const auto m = DeepLinkService::parseMessageLinkFromString(trimmed))
        return linkAction(K::message, [&](ParsedLink &l) { l.message = *m; });
    if (const auto v = VoiceChannelInvite::tryParse(trimmed))
        return linkAction(K::voiceInvite, [&](ParsedLink &l) { l.voiceInvite = *v; });
    if (const auto g = DeepLinkService::parseGroupLinkFromString(trimmed); g && (g->groupId >= 1 || !g->inviteCode.isEmpty()))
        return linkAction(K::group, [&](ParsedLink &l) { l.group = *g; });
    if (const auto code = DeepLinkService::parseGiftCodeFromString(trimmed); code && !code->isEmpty())
        return linkAction(K::gift, [&](ParsedLink &l) { l.code = *code; });
    if (const auto code = DeepLinkService::parseUserInviteCodeFromString(trimmed); code && !code->isEmpty())
        return linkAction(K::userInvite, [&](ParsedLink &l) { l.code = *code; });
    if (const auto id = DeepLinkService::parseEventIdFromString(trimmed); id && *id >= 1)
        return linkAction(K::event, [&](ParsedLink &l) { l.id = *id; });
    if (const auto id = DeepLinkService::parseAcademyIdFromString(trimmed); id && *id >= 1)
        return linkAction(K::academy, [&](ParsedLink &l) { l.id = *id; });
    if (const auto id = DeepLinkService::parseChannelIdFromString(trimmed); id && *id >= 1)
        return linkAction(K::channel, [&](ParsedLink &l) { l.id = *id; });
    if (const auto code = DeepLinkService::parseInviteCodeFromString(trimmed); code && !code->isEmpty())
        return linkAction(K::academyInvite, [&](ParsedLink &l) { l.code = *code; });

    if (lower == QLatin1StringView("/academy") || lower == QLatin1StringView("/lessons"))
        return actionOf(Kind::academyHome);
    return {};
}
