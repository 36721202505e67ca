#pragma once

#include "message_entry.h"

#include <QList>
#include <QString>
#include <QStringList>

// Reads the message data files (app/l10n/*.l10n). One line is one key:
//
//   cancel                       "Cancel" "Отмена" "Bekor qilish"
//   memberCount(int n)           "{n} {n:member|members}" "{n} {n:участник|участника|участников}" "{n} ta a'zo"
//   rolesFor(text name)          "Roles for {name}" "Роли для {name}" "{name} uchun rollar"
//   @method partnerCountryName(text code)      a hand-written key, also offered to QML
//   @table emojiLabel                          the following lines are "Name" "en" "ru" "uz"
//
// Parameter kinds: int (64-bit, written in plain digits), text (private-use characters
// removed), marker (a name marker, or a text cleaned like text), any (its text form).
// A plural choice {n:...} has two English forms (singular for exactly 1) and three Russian
// forms (one, few, many); Uzbek nouns do not change. Escapes: \\ \" \{ \} \| \n \uXXXX.
class MessageFileParser {
public:
    bool parseFile(const QString &path);
    const QList<MessageEntry> &entries() const { return m_entries; }
    const QStringList &errors() const { return m_errors; }
    const QStringList &warnings() const { return m_warnings; }

private:
    void parseLine(const QString &file, int lineNo, QString line);
    bool parseSignature(const QString &text, qsizetype &pos, MessageEntry &entry, bool allowBool);
    bool parseQuoted(const QString &text, qsizetype &pos, QString &raw);
    bool parsePieces(const QString &raw, MessageForm &form, const MessageEntry &entry, int language);
    void error(const QString &file, int line, const QString &what);

    QList<MessageEntry> m_entries;
    QStringList m_errors;
    QStringList m_warnings;
    QString m_tableMode;
};
