#include "views/chat/call_record_card_text.h"

#include "utils/call_format_helper.h"
#include "utils/strict_id.h"

CallRecordCardText::Card CallRecordCardText::describe(const QString &content, bool isOwn, const AppLocalizations &l10n)
{
    const CallFormatHelper::ParsedCall call = CallFormatHelper::parse(content);
    Card card;
    card.isVideo = call.isVideo;
    const QString kind = call.isVideo ? l10n.videoCall() : l10n.voiceCall();
    if (call.status == QLatin1StringView("missed")) {
        card.tone = Tone::Error;
        if (isOwn) {
            card.title = l10n.outgoingCallNoAnswer();
            card.subtitle = call.isVideo ? l10n.unansweredVideoCall() : l10n.missedVoiceCall();
            card.icon = call.isVideo ? Icon::Video : Icon::Phone;
        } else {
            card.title = l10n.missedCall();
            card.subtitle = call.isVideo ? l10n.missedVideoCall() : l10n.missedVoiceCall();
            card.icon = call.isVideo ? Icon::MissedVideo : Icon::MissedCall;
        }
        return card;
    }
    if (call.status == QLatin1StringView("declined")) {
        card.tone = Tone::Neutral;
        card.title = isOwn ? l10n.callDeclinedByPeer() : l10n.declinedCall();
        card.subtitle = kind;
        card.icon = Icon::MissedCall;
        return card;
    }
    card.tone = Tone::Online;
    card.title = kind;
    card.subtitle = call.durationSec >= 1 ? CallFormatHelper::formatDuration(call.durationSec, l10n) : l10n.callEndedShort();
    card.icon = call.isVideo ? Icon::Video : Icon::Phone;
    return card;
}

QVariantMap CallRecordCardText::card(const QString &content, bool isOwn, const QString &) const
{
    static const char *const icons[] = {"phone", "video", "missedCall", "missedVideo"};
    static const char *const tones[] = {"error", "neutral", "online"};
    const Card c = describe(content, isOwn);
    return {{QStringLiteral("title"), c.title},
            {QStringLiteral("subtitle"), c.subtitle},
            {QStringLiteral("icon"), QString::fromLatin1(icons[int(c.icon)])},
            {QStringLiteral("tone"), QString::fromLatin1(tones[int(c.tone)])},
            {QStringLiteral("isVideo"), c.isVideo}};
}

bool CallRecordCardText::callBackAvailable(const QString &partnerId, bool actionGiven) const
{
    return hasCallBack(StrictId::positive(partnerId).value_or(0), actionGiven);
}
