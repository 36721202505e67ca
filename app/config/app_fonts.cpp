#include "config/app_fonts.h"

#include "config/user_name_font.h"

#include <QDebug>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QResource>

namespace {
const QString kRoot = QStringLiteral(":/korvel/fonts/");

struct FontState {
    std::optional<bool> startup;
    QHash<QString, bool> nameFonts; // by family
    QList<int> ids;
};

FontState &fontState()
{
    static FontState s;
    return s;
}

// Adds one file; returns the families it brought, empty when it did not load.
QStringList addFont(const QString &path)
{
    // Resources are stored uncompressed, so the font data is used in place, never copied.
    const QResource resource(path);
    const int id = resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression
        ? QFontDatabase::addApplicationFontFromData(
              QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())))
        : QFontDatabase::addApplicationFont(path);
    if (id < 0) {
        qDebug() << "[AppFonts] Could not load" << path;
        return {};
    }
    fontState().ids << id;
    return QFontDatabase::applicationFontFamilies(id);
}
} // namespace

const QStringList &AppFonts::iconFamilies()
{
    static const QStringList families = {
        QStringLiteral("PhosphorThin"), QStringLiteral("PhosphorLight"), QStringLiteral("PhosphorRegular"),
        QStringLiteral("PhosphorBold"), QStringLiteral("PhosphorFill"), QStringLiteral("PhosphorDuotone"),
    };
    return families;
}

QStringList AppFonts::startupFontFiles()
{
    QStringList files;
    for (const char *weight : {"Regular", "Medium", "SemiBold", "Bold"})
        files << kRoot + QStringLiteral("inter/Inter-%1.ttf").arg(QLatin1String(weight));
    for (const QString &family : iconFamilies())
        files << kRoot + QStringLiteral("phosphor/%1.ttf").arg(family);
    return files;
}

bool AppFonts::registerStartupFonts()
{
    FontState &s = fontState();
    if (s.startup)
        return *s.startup;
    bool ok = true;
    for (const QString &file : startupFontFiles()) {
        const QStringList families = addFont(file);
        const QString expected = file.contains(QLatin1String("/inter/"))
            ? QStringLiteral("Inter")
            : file.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
        if (!families.contains(expected)) {
            qDebug() << "[AppFonts] Unexpected families" << families << "in" << file;
            ok = false;
        }
    }
    s.startup = ok;
    return ok;
}

QString AppFonts::nameFontFile(const UserNameFont &font)
{
    if (font.isDefault())
        return {};
    return kRoot + QStringLiteral("names/%1.ttf").arg(font.family());
}

bool AppFonts::ensureNameFont(const UserNameFont &font)
{
    if (font.isDefault())
        return false;
    FontState &s = fontState();
    const QString family = font.family();
    const auto known = s.nameFonts.constFind(family);
    if (known != s.nameFonts.constEnd())
        return *known;
    // The files keep their published family names (some licences reserve them); the name the
    // views use is mapped onto the file's own family.
    const QStringList families = addFont(nameFontFile(font));
    const bool ok = !families.isEmpty();
    if (ok && !families.contains(family))
        QFont::insertSubstitution(family, families.first());
    s.nameFonts.insert(family, ok);
    return ok;
}

QStringList AppFonts::withFileFamilies(const QStringList &families)
{
    QStringList out;
    for (const QString &family : families) {
        out << family;
        if (family.startsWith(QLatin1String("NameFont")))
            out << QFont::substitutes(family);
    }
    return out;
}

void AppFonts::resetForTests()
{
    FontState &s = fontState();
    for (int id : std::as_const(s.ids))
        QFontDatabase::removeApplicationFont(id);
    for (auto it = s.nameFonts.constBegin(); it != s.nameFonts.constEnd(); ++it)
        QFont::removeSubstitutions(it.key());
    s = FontState();
}
