#pragma once

#include "message_entry.h"

#include <QList>
#include <QString>

// Writes the C++ of the message table from the parsed entries:
//   message_table.h/.cpp         MessageTable, the base of AppLocalizations: one accessor per key
//   message_table_object.h/.cpp  MessageTableObject, the same keys for QML (getters as properties)
// Files are rewritten only when their content changes, so unchanged keys rebuild nothing.
class MessageCodeWriter {
public:
    explicit MessageCodeWriter(QList<MessageEntry> entries);
    bool write(const QString &outDir, QString &problem) const;

private:
    QString tableHeader() const;
    QString tableSource() const;
    QString objectHeader() const;
    QString objectSource() const;
    QString functionBody(const MessageEntry &entry) const;
    QString formExpression(const MessageEntry &entry, const MessageForm &form, int language) const;

    QList<MessageEntry> m_keys;
    QList<MessageEntry> m_methods;
    QList<MessageEntry> m_emoji;
};
