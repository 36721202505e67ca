#include "config/user_name_font.h"

UserNameFont UserNameFont::fromId(const QString &id)
{
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("default"))
        return UserNameFont(QStringLiteral("default"), {});
    return UserNameFont(QStringLiteral("default"), {});
}

QFont UserNameFont::applyTo(QFont font) const
{
    if (!m_family.isEmpty())
        font.setFamily(m_family);
    return font;
}
