#include "models/attachment_record.h"

#include "models/json_read.h"
#include "utils/app_formatters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// The text form of any non-null value: strings as they are, numbers and booleans written out,
// lists and objects as compact JSON.
std::optional<QString> recordTextForm(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    return JsonRead::anyAsText(value);
}

// Text fields: the next key counts only when the earlier one is missing or null.
QString recordText(const QJsonObject &json, std::initializer_list<QLatin1StringView> keys, bool *found = nullptr)
{
    for (QLatin1StringView key : keys) {
        if (const auto text = recordTextForm(json.value(key))) {
            if (found)
                *found = true;
            return *text;
        }
    }
    if (found)
        *found = false;
    return QString();
}

// Number fields: the next key counts whenever the earlier one gives no number.
template<typename Reader>
auto recordNumber(const QJsonObject &json, std::initializer_list<QLatin1StringView> keys, Reader read) -> decltype(read(QJsonValue()))
{
    for (QLatin1StringView key : keys) {
        if (auto n = read(json.value(key)))
            return n;
    }
    return std::nullopt;
}

std::optional<qint64> recordTruncated(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    const double t = std::trunc(d);
    // Only values inside the signed 64-bit range convert; 2^63 itself does not.
    if (t < -9223372036854775808.0 || t >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(t);
}

// Only an optional sign, digits, one point, and an exponent: no "inf", "nan" or hex forms.
bool recordLooksDecimal(const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || u == '.' || u == '+' || u == '-' || u == 'e' || u == 'E'))
            return false;
    }
    return true;
}

std::optional<double> recordDecimal(const QString &text)
{
    if (!recordLooksDecimal(text))
        return std::nullopt;
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

std::optional<qint64> AttachmentRecord::parseInt(const QJsonValue &value)
{
    if (value.isDouble()) {
        // Integers stay exact (Qt keeps 64-bit integers); other numbers are truncated.
        const qint64 sentinel = std::numeric_limits<qint64>::min();
        const qint64 exact = value.toInteger(sentinel);
        if (exact != sentinel || value.toDouble() == double(sentinel))
            return exact;
        return recordTruncated(value.toDouble());
    }
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (recordLooksDecimal(text)) {
        bool ok = false;
        const qint64 n = text.toLongLong(&ok, 10);
        if (ok)
            return n;
    }
    if (const auto d = recordDecimal(text))
        return recordTruncated(*d);
    return std::nullopt;
}

std::optional<double> AttachmentRecord::parseDouble(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return recordDecimal(text);
}

QString AttachmentRecord::nameFromUrl(const QString &url)
{
    QString segment = url.mid(url.lastIndexOf(u'/') + 1);
    if (const qsizetype q = segment.indexOf(u'?'); q >= 0)
        segment.truncate(q);
    if (segment.isEmpty())
        return QStringLiteral("attachment");
    // Strict percent decoding: a stray "%" or bytes that are not UTF-8 leave the text as it was.
    const auto hexValue = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    const QByteArray utf8 = segment.toUtf8();
    QByteArray bytes;
    bytes.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8.at(i) != '%') {
            bytes.append(utf8.at(i));
            continue;
        }
        const int hi = i + 1 < utf8.size() ? hexValue(utf8.at(i + 1)) : -1;
        const int lo = i + 2 < utf8.size() ? hexValue(utf8.at(i + 2)) : -1;
        if (hi < 0 || lo < 0)
            return segment;
        bytes.append(char(hi * 16 + lo));
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes);
    if (decoder.hasError())
        return segment;
    return decoded;
}

QString AttachmentRecord::displayName(const QString &name)
{
    static const QRegularExpression bidi(QStringLiteral("[\\x{200E}\\x{200F}\\x{061C}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    QString out = name;
    out.remove(bidi);
    return out;
}

std::optional<AttachmentRecord> AttachmentRecord::tryFromRaw(const QJsonValue &raw, std::optional<QString> heroTag)
{
    AttachmentRecord r;
    if (raw.isObject()) {
        const QJsonObject json = raw.toObject();
        r.url = recordText(json, {QLatin1StringView("url")});
        r.contentType = recordText(json, {QLatin1StringView("content_type"), QLatin1StringView("contentType"), QLatin1StringView("type")});
        r.fileName = recordText(json, {QLatin1StringView("filename"), QLatin1StringView("fileName")});
        r.fileSize = std::max<qint64>(0, recordNumber(json, {QLatin1StringView("size"), QLatin1StringView("file_size"), QLatin1StringView("fileSize")}, &AttachmentRecord::parseInt).value_or(0));
        r.width = recordNumber(json, {QLatin1StringView("width"), QLatin1StringView("w")}, &AttachmentRecord::parseInt);
        r.height = recordNumber(json, {QLatin1StringView("height"), QLatin1StringView("h")}, &AttachmentRecord::parseInt);
        bool hasThumbnail = false;
        const QString thumbnail = recordText(json, {QLatin1StringView("thumbnail_url"), QLatin1StringView("thumbnailUrl"), QLatin1StringView("thumbnail"),
                                                    QLatin1StringView("poster_url"), QLatin1StringView("posterUrl")}, &hasThumbnail);
        if (hasThumbnail)
            r.thumbnailUrl = thumbnail;
        r.durationSeconds = recordNumber(json, {QLatin1StringView("duration"), QLatin1StringView("duration_seconds")}, &AttachmentRecord::parseDouble);
    } else if (raw.isString()) {
        r.url = raw.toString();
    }
    if (r.url.isEmpty())
        return std::nullopt;
    if (r.fileName.isEmpty() || r.fileName == QLatin1String("file") || r.fileName == QLatin1String("attachment"))
        r.fileName = nameFromUrl(r.url);
    r.heroTag = std::move(heroTag);
    return r;
}

QString AttachmentRecord::extensionLabel() const
{
    QString source = fileName;
    if (source.isEmpty()) {
        const qsizetype q = url.indexOf(u'?');
        source = q < 0 ? url : url.left(q);
    }
    return AppFormatters::fileExtensionOf(source).toUpper();
}
