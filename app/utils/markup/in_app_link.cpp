#include "utils/markup/in_app_link.h"

#include "utils/strict_id.h"

#include <QUrl>

namespace {

// A style or a time value as the writers produce them: letters, digits, "_" and ":".
bool isPlainInAppToken(QStringView text)
{
    if (text.isEmpty() || text.size() > 32)
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u':'))
            return false;
    }
    return true;
}

// "key=value" pairs after "?", split at "&".
std::optional<QStringView> inAppQueryValue(QStringView query, QStringView key)
{
    for (QStringView pair : query.split(u'&')) {
        const qsizetype eq = pair.indexOf(u'=');
        if (eq > 0 && pair.first(eq) == key)
            return pair.sliced(eq + 1);
    }
    return std::nullopt;
}

bool inAppLinkStartsWithScheme(QStringView text, QLatin1StringView scheme)
{
    return text.startsWith(scheme, Qt::CaseInsensitive);
}

} // namespace

QString InAppLink::channel(qint64 channelId)
{
    return QStringLiteral("channel://") + QString::number(channelId);
}

QString InAppLink::mention(const QString &name)
{
    return QStringLiteral("mention://") + safeEncodeComponent(name);
}

QString InAppLink::timeOfDay(const QString &value, const QString &style)
{
    return QStringLiteral("time://clock?val=") + value + QStringLiteral("&style=") + style;
}

QString InAppLink::recurringTime(const QString &value, const QString &style)
{
    return QStringLiteral("time://recurring?val=") + safeEncodeComponent(value) + QStringLiteral("&style=") + style;
}

QString InAppLink::timestamp(qint64 seconds, const QString &style)
{
    return QStringLiteral("time://") + QString::number(seconds) + QStringLiteral("?style=") + style;
}

QString InAppLink::forumPost(qint64 channelId, qint64 postId, std::optional<qint64> replyId)
{
    QString target = QStringLiteral("post://") + QString::number(channelId) + u'/' + QString::number(postId);
    if (replyId && *replyId >= 1)
        target += QStringLiteral("?reply=") + QString::number(*replyId);
    return target;
}

QString InAppLink::message(qint64 channelId, qint64 messageId)
{
    return QStringLiteral("msg://") + QString::number(channelId) + u'/' + QString::number(messageId);
}

QString InAppLink::event(qint64 eventId)
{
    return QStringLiteral("event://") + QString::number(eventId);
}

InAppTarget InAppLink::read(QStringView target)
{
    InAppTarget out;
    auto idPair = [](QStringView rest, qint64 &first, qint64 &second) {
        const qsizetype slash = rest.indexOf(u'/');
        if (slash < 0)
            return false;
        const auto a = StrictId::positive(rest.first(slash));
        const auto b = StrictId::positive(rest.sliced(slash + 1));
        if (!a || !b)
            return false;
        first = *a;
        second = *b;
        return true;
    };
    if (inAppLinkStartsWithScheme(target, QLatin1StringView("channel://"))) {
        if (const auto id = StrictId::positive(target.sliced(10))) {
            out.kind = InAppTarget::Kind::Channel;
            out.id = *id;
        }
    } else if (inAppLinkStartsWithScheme(target, QLatin1StringView("event://"))) {
        if (const auto id = StrictId::positive(target.sliced(8))) {
            out.kind = InAppTarget::Kind::Event;
            out.id = *id;
        }
    } else if (inAppLinkStartsWithScheme(target, QLatin1StringView("mention://"))) {
        const QStringView encoded = target.sliced(10);
        if (!encoded.isEmpty()) {
            out.kind = InAppTarget::Kind::Mention;
            out.name = QUrl::fromPercentEncoding(encoded.toUtf8());
        }
    } else if (inAppLinkStartsWithScheme(target, QLatin1StringView("msg://"))) {
        if (idPair(target.sliced(6), out.id, out.secondId))
            out.kind = InAppTarget::Kind::Message;
    } else if (inAppLinkStartsWithScheme(target, QLatin1StringView("post://"))) {
        QStringView rest = target.sliced(7);
        const qsizetype q = rest.indexOf(u'?');
        std::optional<qint64> reply;
        if (q >= 0) {
            if (const auto value = inAppQueryValue(rest.sliced(q + 1), u"reply"))
                reply = StrictId::positive(*value);
            rest = rest.first(q);
        }
        if (idPair(rest, out.id, out.secondId)) {
            out.kind = InAppTarget::Kind::ForumPost;
            out.replyId = reply;
        }
    } else if (inAppLinkStartsWithScheme(target, QLatin1StringView("time://"))) {
        const QStringView rest = target.sliced(7);
        const qsizetype q = rest.indexOf(u'?');
        if (q < 0)
            return out;
        const QStringView host = rest.first(q);
        const QStringView query = rest.sliced(q + 1);
        const auto style = inAppQueryValue(query, u"style");
        if (!style || !isPlainInAppToken(*style))
            return out;
        const bool recurring = host.compare(u"recurring", Qt::CaseInsensitive) == 0;
        if (recurring || host.compare(u"clock", Qt::CaseInsensitive) == 0) {
            const auto raw = inAppQueryValue(query, u"val");
            const QString value = !raw ? QString() : recurring ? QUrl::fromPercentEncoding(raw->toUtf8()) : raw->toString();
            if (raw && isPlainInAppToken(value) && value.contains(u':')) {
                out.kind = InAppTarget::Kind::TimeOfDay;
                out.value = value;
                out.style = style->toString();
            }
            return out;
        }
        // Seconds may be 0 or negative: any 64-bit integer.
        bool ok = false;
        const qint64 seconds = host.toLongLong(&ok);
        if (ok && !host.isEmpty() && !host.startsWith(u'+')) {
            out.kind = InAppTarget::Kind::Timestamp;
            out.id = seconds;
            out.style = style->toString();
        }
    }
    return out;
}

QString InAppLink::safeEncodeComponent(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(sanitizeUtf16(text), QByteArrayLiteral("!~*'")));
}

QString InAppLink::sanitizeUtf16(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            break;
    }
    if (i >= n)
        return text;
    QString out = text;
    for (; i < n; ++i) {
        const QChar c = out[i];
        if (c.isHighSurrogate() && i + 1 < n && out[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            out[i] = QChar(QChar::ReplacementCharacter);
    }
    return out;
}
