#pragma once

#include <QFont>
#include <QString>

// The font a user picked for their name; every font is open to every user.
class UserNameFont {
public:
    // None, empty or unknown identifiers give the default font.
    static UserNameFont fromId(const QString &id);

    const QString &id() const { return m_id; }
    bool isDefault() const { return m_id == QLatin1String("default"); }
    // The family drawn for the name; empty for the default font (the theme's font stays).
    const QString &family() const { return m_family; }
    // The font with this name font's family applied; unchanged for the default font.
    QFont applyTo(QFont font) const;

private:
    UserNameFont(QString id, QString family) : m_id(std::move(id)), m_family(std::move(family)) {}
    QString m_id;
    QString m_family;
};
