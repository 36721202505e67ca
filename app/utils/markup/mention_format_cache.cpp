#include "utils/markup/mention_format_cache.h"

#include "l10n/app_locale_name.h"
#include "utils/markup/embed_links.h"
#include "utils/markup/forum_markup_formatter.h"

namespace {

struct CandidateKeyMemo {
    quint64 frameStamp = 0;
    QString language;
    qint64 academyId = 0;
    const void *members = nullptr;
    const void *roles = nullptr;
    const void *channels = nullptr;
    const void *events = nullptr;
    const void *groups = nullptr;
    qsizetype membersLen = -1;
    qsizetype rolesLen = -1;
    qsizetype channelsLen = -1;
    qsizetype eventsLen = -1;
    qsizetype groupsLen = -1;
    quint64 key = 0;
};

struct MentionFormatState {
    BoundedLinkedMap<FormattedContentKey, QString> formatted;
    BoundedLinkedMap<quint64, QRegularExpression> nameRegexes;
    BoundedLinkedMap<quint64, QRegularExpression> channelRegexes;
    BoundedLinkedMap<quint64, QRegularExpression> eventRegexes;
    BoundedLinkedMap<quint64, MarkupNameMaps> nameMaps;
    BoundedLinkedMap<QString, bool> mentioned;
    CandidateKeyMemo memo;
    MentionFormatCache::FrameStamp frameStamp;
    quint64 computations = 0;
};

MentionFormatState &mentionFormatState()
{
    static MentionFormatState state;
    return state;
}

// The language the key depends on, read in place: this runs for every bubble of every frame.
const QString &candidateKeyLanguage()
{
    static const QString uzbek = QStringLiteral("uz");
    const QString &locale = currentAppLocaleName();
    return locale.isEmpty() ? uzbek : locale;
}

// The memo answers within its frame for the same lists (by identity and length).
bool candidateKeyMemoHolds(const CandidateKeyMemo &memo, quint64 stamp, const QString &language, const MessageFormatContext &context)
{
    const void *roles = context.roles ? static_cast<const void *>(context.roles->constData()) : nullptr;
    const qsizetype rolesLen = context.roles ? context.roles->size() : -1;
    return stamp != 0 && stamp == memo.frameStamp && context.academyId == memo.academyId
        && context.members.constData() == memo.members && context.members.size() == memo.membersLen && roles == memo.roles
        && rolesLen == memo.rolesLen && context.channels.constData() == memo.channels && context.channels.size() == memo.channelsLen
        && context.events.constData() == memo.events && context.events.size() == memo.eventsLen
        && context.groups.constData() == memo.groups && context.groups.size() == memo.groupsLen
        && (language.constData() == memo.language.constData() || language == memo.language); // the memo shares the text
}

// h = h * 31 + v in wrapping 64-bit arithmetic.
inline void candidateKeyMix(quint64 &h, quint64 v)
{
    h = h * 31u + v;
}

} // namespace

quint64 MentionFormatCache::hashText(QStringView text)
{
    // Qt hashes a string with AES rounds only under a non-zero seed; seed 0 takes a far slower
    // byte-wise hash. The process's seed keeps keys stable within a run.
    return quint64(qHash(text, QHashSeed::globalSeed()));
}

void MentionFormatCache::setFrameStampSource(FrameStamp source)
{
    mentionFormatState().frameStamp = std::move(source);
}

quint64 MentionFormatCache::keyComputations()
{
    return mentionFormatState().computations;
}

std::optional<quint64> MentionFormatCache::memoizedCandidateKey(const MessageFormatContext &context)
{
    const MentionFormatState &state = mentionFormatState();
    const quint64 stamp = state.frameStamp ? state.frameStamp() : 0;
    if (!candidateKeyMemoHolds(state.memo, stamp, candidateKeyLanguage(), context))
        return std::nullopt;
    return state.memo.key;
}

quint64 MentionFormatCache::computeCandidateKey(const MessageFormatContext &context)
{
    MentionFormatState &state = mentionFormatState();
    const QString &language = candidateKeyLanguage();
    const quint64 stamp = state.frameStamp ? state.frameStamp() : 0;
    const void *roles = context.roles ? static_cast<const void *>(context.roles->constData()) : nullptr;
    const qsizetype rolesLen = context.roles ? context.roles->size() : -1;
    CandidateKeyMemo &memo = state.memo;
    if (candidateKeyMemoHolds(memo, stamp, language, context))
        return memo.key;

    ++state.computations;
    quint64 h = 17u;
    candidateKeyMix(h, hashText(language));
    if (!context.members.isEmpty()) {
        candidateKeyMix(h, quint64(context.members.size()));
        for (const Member &member : context.members) {
            candidateKeyMix(h, quint64(member.userId));
            candidateKeyMix(h, hashText(member.nickname));
            candidateKeyMix(h, member.user ? hashText(member.user->effectiveName()) : 0u);
        }
    }
    if (context.roles && !context.roles->isEmpty()) {
        candidateKeyMix(h, quint64(context.roles->size()));
        for (const Role &role : *context.roles) {
            candidateKeyMix(h, quint64(role.id));
            candidateKeyMix(h, hashText(role.name));
        }
    }
    if (!context.channels.isEmpty()) {
        candidateKeyMix(h, quint64(context.channels.size()));
        for (const Channel &channel : context.channels) {
            candidateKeyMix(h, quint64(channel.id));
            candidateKeyMix(h, hashText(channel.name));
        }
    }
    if (!context.events.isEmpty()) {
        candidateKeyMix(h, quint64(context.events.size()));
        for (const MarkupEvent &event : context.events) {
            candidateKeyMix(h, quint64(event.id));
            candidateKeyMix(h, hashText(event.title));
        }
    }
    if (context.academyId >= 1 && !context.groups.isEmpty()) {
        candidateKeyMix(h, quint64(context.academyId));
        candidateKeyMix(h, quint64(context.groups.size()));
        for (const MarkupGroup &group : context.groups) {
            candidateKeyMix(h, quint64(group.id));
            candidateKeyMix(h, hashText(group.name));
            candidateKeyMix(h, hashText(group.slug));
            candidateKeyMix(h, group.isMember ? 1u : 0u);
        }
    }
    if (stamp != 0) {
        memo = {stamp, language, context.academyId, context.members.constData(), roles, context.channels.constData(),
                context.events.constData(), context.groups.constData(), context.members.size(), rolesLen,
                context.channels.size(), context.events.size(), context.groups.size(), h};
    }
    return h;
}

void MentionFormatCache::clear()
{
    MentionFormatState &state = mentionFormatState();
    state.formatted.clear();
    state.nameRegexes.clear();
    state.channelRegexes.clear();
    state.eventRegexes.clear();
    state.nameMaps.clear();
    state.mentioned.clear();
    state.memo = CandidateKeyMemo{};
    EmbedLinks::clearCaches();
    ForumMarkupFormatter::clearCaches();
}

BoundedLinkedMap<FormattedContentKey, QString> &MentionFormatCache::formatted() { return mentionFormatState().formatted; }
BoundedLinkedMap<quint64, QRegularExpression> &MentionFormatCache::nameRegexes() { return mentionFormatState().nameRegexes; }
BoundedLinkedMap<quint64, QRegularExpression> &MentionFormatCache::channelRegexes() { return mentionFormatState().channelRegexes; }
BoundedLinkedMap<quint64, QRegularExpression> &MentionFormatCache::eventRegexes() { return mentionFormatState().eventRegexes; }
BoundedLinkedMap<quint64, MarkupNameMaps> &MentionFormatCache::nameMaps() { return mentionFormatState().nameMaps; }
BoundedLinkedMap<QString, bool> &MentionFormatCache::mentioned() { return mentionFormatState().mentioned; }
