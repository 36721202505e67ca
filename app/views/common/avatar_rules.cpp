#include "views/common/avatar_rules.h"

#include "models/user.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace {
QString firstCodePointUpper(const QString &text)
{
    if (text.isEmpty())
        return {};
    const qsizetype len = (text.at(0).isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()) ? 2 : 1;
    return text.left(len).toUpper();
}

QString firstGraphemeUpper(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return text.left(end > 0 ? end : text.size()).toUpper();
}
} // namespace

QString AvatarRules::extractInitial(const QString &name, const User *user)
{
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty())
        return firstCodePointUpper(trimmed);
    if (!user)
        return QStringLiteral("?");
    return user->initials();
}

QString AvatarRules::extractMonogram(const QString &name, double size)
{
    const QString text = name.trimmed();
    if (text.isEmpty())
        return {};
    if (size > 24) {
        static const QRegularExpression spaces(QStringLiteral("\\s+"));
        const QStringList words = text.split(spaces, Qt::SkipEmptyParts);
        if (words.size() >= 2)
            return firstGraphemeUpper(words.at(0)) + firstGraphemeUpper(words.at(1));
    }
    return firstGraphemeUpper(text);
}

int AvatarRules::decodeWidth(double devicePixelRatio, double size, int lo, int hi)
{
    const double px = std::round(devicePixelRatio * size);
    if (!std::isfinite(px))
        return lo;
    return int(std::clamp(px, double(lo), double(hi)));
}

double AvatarRules::monogramFontSize(const QString &monogram, double size)
{
    return std::clamp(size * (monogram.size() < 2 ? 0.44 : 0.36), 8.5, 36.0);
}

QString AvatarRules::groupFaceIdentity(const QString &trimmedPictureUrl, const QString &monogram, const QColor &fill)
{
    if (!trimmedPictureUrl.isEmpty())
        return QStringLiteral("grp_img_") + trimmedPictureUrl;
    return QStringLiteral("grp_monogram_") + monogram + u'_' + QString::number(fill.rgba());
}

QString AvatarRules::initialFor(const QString &name, const QString &userShownName, bool userDeleted, bool hasUser) const
{
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty())
        return firstCodePointUpper(trimmed);
    if (!hasUser || userDeleted || userShownName.trimmed().isEmpty())
        return QStringLiteral("?");
    return firstCodePointUpper(userShownName.trimmed());
}

QColor AvatarRules::parseGroupColor(const QString &hex)
{
    static const QRegularExpression sixHex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch m = sixHex.match(hex.trimmed());
    if (!m.hasMatch())
        return QColor(0x10, 0xB9, 0x81);
    return QColor::fromRgb(QRgb(0xFF000000u | m.captured(1).toUInt(nullptr, 16)));
}
