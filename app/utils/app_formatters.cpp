#include "utils/app_formatters.h"

#include "utils/app_date_time.h"

#include <QHash>
#include <cmath>
#include <cstdio>

namespace {
struct FileKind {
    char32_t glyph;
    AppIconStyle style;
    std::optional<QColor> color;
};

const FileKind kGenericFile{0xE230, AppIconStyle::bold, std::nullopt};

const QHash<QString, FileKind> &fileKinds()
{
    static const QHash<QString, FileKind> kinds = [] {
        QHash<QString, FileKind> map;
        auto add = [&map](std::initializer_list<const char *> extensions, FileKind kind) {
            for (const char *e : extensions)
                map.insert(QString::fromLatin1(e), kind);
        };
        const QColor image(0xEC, 0x48, 0x99);
        const QColor spreadsheet(0x10, 0xB9, 0x81);
        add({"pdf"}, {0xE702, AppIconStyle::duotone, QColor(0xEF, 0x44, 0x44)});
        add({"doc", "docx", "rtf", "odt", "txt", "md"}, {0xEB1E, AppIconStyle::duotone, QColor(0x3B, 0x82, 0xF6)});
        add({"xls", "xlsx", "csv", "ods"}, {0xEB22, AppIconStyle::duotone, spreadsheet});
        add({"ppt", "pptx", "odp"}, {0xEB20, AppIconStyle::duotone, QColor(0xF9, 0x73, 0x16)});
        add({"zip", "rar", "7z", "tar", "gz", "bz2"}, {0xE958, AppIconStyle::duotone, QColor(0xF5, 0x9E, 0x0B)});
        add({"jpg", "jpeg", "png", "gif", "webp", "svg", "bmp", "avif", "heic"}, {0xEA24, AppIconStyle::duotone, image});
        add({"mp4", "mov", "avi", "mkv", "webm", "m4v"}, {0xEA22, AppIconStyle::duotone, image});
        add({"mp3", "wav", "ogg", "m4a", "aac", "flac", "opus"}, {0xE340, AppIconStyle::bold, QColor(0x06, 0xB6, 0xD4)});
        add({"apk", "xapk", "apks", "aab"}, {0xE008, AppIconStyle::bold, spreadsheet});
        add({"exe", "msi", "com"}, {0xEAE8, AppIconStyle::bold, std::nullopt});
        add({"dart", "py", "js", "ts", "json", "html", "css", "cpp", "c", "bat", "cmd", "ps1", "sh"},
            {0xE914, AppIconStyle::duotone, QColor(0x8B, 0x5C, 0xF6)});
        add({"reg"}, {0xE272, AppIconStyle::bold, std::nullopt});
        return map;
    }();
    return kinds;
}

const FileKind &kindOf(const QString &nameOrExtension)
{
    const QString extension = nameOrExtension.contains(u'.') ? AppFormatters::fileExtensionOf(nameOrExtension)
                                                             : nameOrExtension.trimmed().toLower();
    const auto it = fileKinds().constFind(extension);
    return it == fileKinds().constEnd() ? kGenericFile : *it;
}
} // namespace

QString AppFormatters::toFixed(double v, int decimals)
{
    if (!std::isfinite(v))
        return QString::number(v);
    // The exact decimal expansion of the double (every double at or above 2^-60 has at most 60
    // decimals), then rounding on its digits: the next digit 5 or more goes away from zero.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.60f", std::fabs(v));
    QByteArray digits(buffer);
    const qsizetype point = digits.indexOf('.');
    QByteArray whole = digits.left(point);
    QByteArray fraction = digits.mid(point + 1, decimals);
    const bool up = digits.size() > point + 1 + decimals && digits[point + 1 + decimals] >= '5';
    QByteArray all = whole + fraction;
    if (up) {
        qsizetype i = all.size() - 1;
        while (i >= 0 && all[i] == '9')
            all[i--] = '0';
        if (i >= 0)
            all[i] = char(all[i] + 1);
        else
            all.prepend('1');
    }
    QByteArray result = all.left(all.size() - decimals);
    if (decimals > 0)
        result += '.' + all.right(decimals);
    if (v < 0)
        result.prepend('-');
    return QString::fromLatin1(result);
}

QString AppFormatters::numberWithCommas(qint64 n)
{
    const QString text = QString::number(n);
    const qsizetype start = n < 0 ? 1 : 0;
    QString out = text.left(start);
    const qsizetype digits = text.size() - start;
    for (qsizetype i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 3 == 0)
            out += u',';
        out += text[start + i];
    }
    return out;
}

QString AppFormatters::compactCount(qint64 n)
{
    if (n < 1000)
        return QString::number(n);
    if (n >= 1'000'000)
        return toFixed(double(n) / 1'000'000.0, 1) + u'M';
    const double x = double(n) / 1000.0;
    return toFixed(x, x < 100 ? 1 : 0) + u'K';
}

QString AppFormatters::bytes(qint64 n, bool emptyWhenZero, const AppLocalizations &l10n)
{
    if (n <= 0)
        return emptyWhenZero ? QString() : QStringLiteral("0 ") + l10n.fileSizeUnit(0);
    // The unit by exact integer comparison, so powers of 1024 land on their own unit.
    int d = 0;
    qint64 unit = 1;
    while (d < 4 && n / 1024 >= unit) {
        unit *= 1024;
        ++d;
    }
    const double v = double(n) / double(unit);
    return toFixed(v, d >= 1 && v < 10 ? 1 : 0) + u' ' + l10n.fileSizeUnit(d);
}

QString AppFormatters::fileExtensionOf(const QString &name)
{
    const qsizetype query = name.indexOf(u'?');
    const QString path = query >= 0 ? name.left(query) : name;
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0 || dot == path.size() - 1)
        return QString();
    return path.mid(dot + 1).toLower().trimmed();
}

AppIconData AppFormatters::fileIcon(const QString &nameOrExtension)
{
    const FileKind &kind = kindOf(nameOrExtension);
    return AppIconData::fromCodePoints(kind.glyph, kind.glyph, kind.glyph).withStyle(kind.style);
}

QColor AppFormatters::fileColor(const QString &nameOrExtension, std::optional<QColor> fallback)
{
    const FileKind &kind = kindOf(nameOrExtension);
    if (kind.color)
        return *kind.color;
    return fallback.value_or(QColor(0x64, 0x74, 0x8B));
}

QString AppFormatters::clockDuration(std::chrono::milliseconds duration)
{
    return AppDateTime::formatClockDuration(duration.count() / 1000, true);
}
