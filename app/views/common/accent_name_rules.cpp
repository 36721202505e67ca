#include "views/common/accent_name_rules.h"

#include "config/theme.h"
#include "l10n/message_args.h"
#include "l10n/name_markers.h"
#include "views/common/accent_name_colors.h"

#include <QVariantMap>

namespace {
QString styledName(const AccentNameRules::Entry &entry)
{
    const QString name = AccentNameRules::cleanName(entry.name);
    if (name.isEmpty())
        return {};
    QString open = QStringLiteral("<b>");
    QString close = QStringLiteral("</b>");
    if (entry.color.isValid() || !entry.fontFamily.isEmpty()) {
        QString attrs;
        if (entry.color.isValid())
            attrs += QStringLiteral(" color=\"") + entry.color.name(QColor::HexRgb) + u'"';
        if (!entry.fontFamily.isEmpty())
            attrs += QStringLiteral(" face=\"") + entry.fontFamily.toHtmlEscaped() + u'"';
        open += QStringLiteral("<font") + attrs + u'>';
        close.prepend(QStringLiteral("</font>"));
    }
    return open + name.toHtmlEscaped() + close;
}

QString plain(const QString &text)
{
    // StyledText collapses nothing inside escaped text but newlines need an explicit break.
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}
} // namespace

QString AccentNameRules::cleanName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (!MessageArgs::isPrivateUse(c))
            out += c;
    }
    return out;
}

QString AccentNameRules::templateMarkup(const QString &templateText, const QList<Entry> &entries)
{
    QString out;
    for (const NameMarkers::Segment &segment : NameMarkers::split(templateText, int(entries.size()))) {
        if (segment.nameIndex < 0)
            out += plain(segment.text);
        else
            out += styledName(entries.at(segment.nameIndex));
    }
    return out;
}

QString AccentNameRules::suffixMarkup(const Entry &name, const QString &suffix)
{
    return styledName(name) + plain(cleanName(suffix));
}

QColor AccentNameRules::nameColor(const QColor &accent, const QColor &surface) const
{
    const AppColors &palette = Theme::instance().palette();
    return AccentNameColors::resolvedColor(accent, surface.isValid() ? surface : palette.contrastSurface(), palette);
}

QColor AccentNameRules::ensureLegible(const QColor &color, bool darkSurface) const
{
    return AccentNameColors::ensureLegible(color, darkSurface);
}

void AccentNameRules::clearColorCache() const
{
    AccentNameColors::clearColorCache();
}

QString AccentNameRules::markup(const QString &templateText, const QVariantList &entries) const
{
    QList<Entry> list;
    for (const QVariant &v : entries) {
        const QVariantMap m = v.toMap();
        list.append({m.value(QStringLiteral("name")).toString(), m.value(QStringLiteral("color")).value<QColor>(),
                     m.value(QStringLiteral("fontFamily")).toString()});
    }
    return templateMarkup(templateText, list);
}
