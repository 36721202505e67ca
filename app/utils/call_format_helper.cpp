#include "utils/call_format_helper.h"

#include <QStringBuilder>

namespace {
const QLatin1String kMarker("[call");
const QLatin1String kOpen("[call:");
} // namespace

bool CallFormatHelper::isCallMessage(const QString &content)
{
    const QString text = content.trimmed();
    return text.contains(kOpen) || text.contains(QLatin1String("[call]"));
}

CallFormatHelper::ParsedCall CallFormatHelper::parse(const QString &content)
{
    const QString trimmed = content.trimmed();
    const qsizetype at = trimmed.indexOf(kMarker);
    if (at < 0)
        return {};
    const QStringView record = QStringView(trimmed).mid(at);
    if (record == QLatin1String("[call]") || record == QLatin1String("[call:voice]") || !record.startsWith(kOpen))
        return {};
    QStringView body = record.mid(kOpen.size());
    const qsizetype close = body.indexOf(u']');
    if (close >= 0)
        body = body.left(close);
    const auto parts = body.split(u'|');

    ParsedCall call;
    call.isVideo = parts[0].toString().toLower() == QLatin1String("video");
    if (parts.size() >= 2)
        call.status = parts[1].toString().toLower();
    if (parts.size() >= 3) {
        bool ok = false;
        const qint64 seconds = parts[2].toLongLong(&ok);
        call.durationSec = ok ? seconds : 0;
    }
    return call;
}

QString CallFormatHelper::format(const QString &content, bool isOwn, const AppLocalizations &l10n)
{
    if (content.isEmpty())
        return QString();
    if (!isCallMessage(content))
        return content;
    const QString trimmed = content.trimmed();
    const QString prefix = trimmed.left(std::max<qsizetype>(0, trimmed.indexOf(kMarker)));
    const ParsedCall call = parse(content);
    const QString icon = call.isVideo ? QStringLiteral("📹 ") : QStringLiteral("📞 ");

    QString text;
    if (call.status == QLatin1String("missed")) {
        text = isOwn ? (call.isVideo ? l10n.unansweredVideoCall() : l10n.unansweredCall())
                     : (call.isVideo ? l10n.missedVideoCall() : l10n.missedCall());
    } else if (call.status == QLatin1String("declined")) {
        text = call.isVideo ? l10n.declinedVideoCall() : l10n.declinedCall();
    } else if (call.status == QLatin1String("ended") && call.durationSec > 0) {
        text = (call.isVideo ? l10n.videoCall() : l10n.voiceCall()) % QStringLiteral(" (")
            % formatDuration(call.durationSec, l10n) % u')';
    } else {
        text = call.isVideo ? l10n.videoCall() : l10n.voiceCall();
    }
    return prefix % icon % text;
}

QString CallFormatHelper::formatDuration(qint64 seconds, const AppLocalizations &l10n)
{
    const qint64 m = seconds / 60;
    const qint64 s = seconds % 60;
    const QString text = m == 0 ? l10n.durationSecondsOnly(QString(), s) : l10n.durationMinutesSeconds(QString(), m, s);
    return text.trimmed();
}
