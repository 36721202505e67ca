#include "models/ws_event.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>
#include <cstring>

namespace {

enum class Kind { Missing, Integer, Wrong };

// The envelope is strict about numbers: an integer literal only, not 3.0 and not "3".
Kind integerKind(const QJsonValue &value, qint64 *out)
{
    if (value.isUndefined() || value.isNull())
        return Kind::Missing;
    if (!value.isDouble())
        return Kind::Wrong;
    const QVariant v = value.toVariant();
    if (v.typeId() != QMetaType::LongLong)
        return Kind::Wrong;
    *out = v.toLongLong();
    return Kind::Integer;
}

std::optional<QJsonObject> dataOf(const QJsonValue &value)
{
    if (value.isObject())
        return value.toObject();
    if (value.isString()) {
        // Some events carry their data as the JSON text of an object.
        const QJsonDocument doc = QJsonDocument::fromJson(value.toString().toUtf8());
        if (doc.isObject())
            return doc.object();
    }
    return std::nullopt;
}

bool isNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

bool isEnvelopeNumberKey(QByteArrayView rawKey)
{
    if (rawKey == "\"s\"" || rawKey == "\"ts\"")
        return true;
    if (!rawKey.contains('\\'))
        return false;
    const QString key = QJsonDocument::fromJson("[" + rawKey.toByteArray() + "]").array().at(0).toString();
    return key == u"s" || key == u"ts";
}

bool isIntegerLiteral(QByteArrayView literal)
{
    return !literal.contains('.') && !literal.contains('e') && !literal.contains('E');
}

// The exact check: walks the whole text to find the keys of the outer object.
bool outerNumbersAreIntegers(QByteArrayView text)
{
    const qsizetype n = text.size();
    int depth = 0;
    bool expectKey = false;
    QByteArrayView key;
    qsizetype i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '"') {
            qsizetype end = i + 1;
            while (end < n && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            end = qMin(end + 1, n);
            if (depth == 1 && expectKey) {
                key = text.sliced(i, end - i);
                expectKey = false;
            }
            i = end;
        } else if (c == '{' || c == '[') {
            expectKey = ++depth == 1;
            ++i;
        } else if (c == '}' || c == ']') {
            --depth;
            ++i;
        } else if (c == ',') {
            expectKey = depth == 1;
            ++i;
        } else if (depth == 1 && isNumberChar(c)) {
            qsizetype end = i;
            while (end < n && isNumberChar(text[end]))
                ++end;
            if (!isIntegerLiteral(text.sliced(i, end - i)) && isEnvelopeNumberKey(key))
                return false;
            i = end;
        } else {
            ++i;
        }
    }
    return true;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The position of the next `c` at or after `from`, or -1 (memchr: the text is walked in wide steps).
qsizetype nextOf(QByteArrayView text, char c, qsizetype from)
{
    if (from >= text.size())
        return -1;
    const void *found = std::memchr(text.data() + from, c, size_t(text.size() - from));
    return found ? static_cast<const char *>(found) - text.data() : -1;
}

// Qt keeps an integral number such as 3.0 or 1e2 as an integer, so only the frame's text tells
// whether "s" and "ts" were written as integers. `text` is known to be a valid JSON object.
// Walking the whole text costs a sizeable share of the parse, so the keys are found by their
// colons first: wherever a key "s" or "ts" sits, an integer after it is fine, and only a
// non-integral number there, or a key written with escapes (which always contain "\u007"),
// needs the exact walk.
bool envelopeNumbersAreIntegers(QByteArrayView text)
{
    for (qsizetype at = nextOf(text, '\\', 0); at >= 0; at = nextOf(text, '\\', at + 2)) {
        if (text.sliced(at).startsWith("\\u007"))
            return outerNumbersAreIntegers(text);
    }
    for (qsizetype colon = nextOf(text, ':', 0); colon >= 0; colon = nextOf(text, ':', colon + 1)) {
        qsizetype keyEnd = colon;
        while (keyEnd > 0 && isSpace(text[keyEnd - 1]))
            --keyEnd;
        const QByteArrayView before = text.first(keyEnd);
        if (!before.endsWith("\"s\"") && !before.endsWith("\"ts\""))
            continue;
        qsizetype begin = colon + 1;
        while (begin < text.size() && isSpace(text[begin]))
            ++begin;
        // The walk reads the "e" of true and false as a number too; it decides those.
        if (begin < text.size() && (text[begin] == 't' || text[begin] == 'f'))
            return outerNumbersAreIntegers(text);
        qsizetype end = begin;
        while (end < text.size() && isNumberChar(text[end]))
            ++end;
        if (end > begin && !isIntegerLiteral(text.sliced(begin, end - begin)))
            return outerNumbersAreIntegers(text);
    }
    return true;
}

} // namespace

std::optional<WsEvent> WsEvent::fromJson(const QJsonObject &json)
{
    WsEvent event;
    event.d = dataOf(json.value(QLatin1StringView("d")));

    const QJsonValue type = json.value(QLatin1StringView("t"));
    if (type.isString())
        event.t = type.toString();
    else if (!type.isUndefined() && !type.isNull())
        return std::nullopt;

    qint64 seq = 0;
    switch (integerKind(json.value(QLatin1StringView("s")), &seq)) {
    case Kind::Wrong:
        return std::nullopt;
    case Kind::Integer:
        event.s = seq;
        break;
    case Kind::Missing:
        break;
    }

    qint64 ts = 0;
    if (integerKind(json.value(QLatin1StringView("ts")), &ts) == Kind::Wrong)
        return std::nullopt;
    return event;
}

std::optional<WsEvent> WsEvent::decode(QByteArrayView frame)
{
    // The parser copies what it keeps, so the frame's bytes are lent, not copied.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(frame.data(), frame.size()));
    if (!doc.isObject() || !envelopeNumbersAreIntegers(frame))
        return std::nullopt;
    return fromJson(doc.object());
}

std::optional<WsEvent> WsEvent::decode(const QString &frame)
{
    return decode(QByteArrayView(frame.toUtf8()));
}

OrderedJson WsEvent::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("t"), t);
    if (d)
        out.insert(QStringLiteral("d"), *d);
    return out;
}

QString WsEvent::encode() const
{
    return QString::fromUtf8(toJson().toJson());
}

QString WsEvent::toString() const
{
    // Concatenated, not arg(): a type holding "%1" must show as it is.
    return QStringLiteral("WsEvent(") + t + QStringLiteral(", seq=") + QString::number(s) + u')';
}
