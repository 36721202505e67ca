#include "views/chat/message_action_entries.h"

#include "models/attachment_record.h"

#include <QHash>

namespace {

using Entry = MessageActionEntries::Entry;

bool offersCopyText(const MessageActionEntries::Message &m)
{
    return !m.content.trimmed().isEmpty() || m.attachments.isEmpty();
}

Entry item(const char *value, const QString &label, bool destructive = false)
{
    return Entry{QString::fromLatin1(value), label, QString(), destructive};
}

} // namespace

MessageActionEntries::Rights MessageActionEntries::channelRights(qint64 permissions, bool isOwn)
{
    const bool send = (permissions & sendMessagesPermission) != 0;
    const bool manage = (permissions & manageMessagesPermission) != 0;
    return Rights{send, isOwn && send, isOwn || manage};
}

MessageActionEntries::Rights MessageActionEntries::directRights(bool isOwn)
{
    return Rights{true, isOwn, true};
}

QString MessageActionEntries::copyAttachmentsLabel(const QJsonArray &attachments, const AppLocalizations &l10n)
{
    if (attachments.size() >= 2)
        return l10n.copyAllFiles(attachments.size());
    const std::optional<AttachmentRecord> record = AttachmentRecord::tryFromRaw(attachments.first());
    return record && record->category() == AttachmentCategory::image ? l10n.copyImage() : l10n.copyFile();
}

QList<Entry> MessageActionEntries::menuEntries(const Message &m, const AppLocalizations &l10n)
{
    QList<Entry> out{item("quick_reactions", QString()), item("divider", QString())};
    if (m.rights.reply)
        out << item("reply", l10n.replyAction());
    if (m.rights.edit)
        out << item("edit", l10n.editMessageAction());
    if (offersCopyText(m))
        out << item("copy_text", l10n.copyText());
    if (!m.attachments.isEmpty())
        out << item("copy_attachments", copyAttachmentsLabel(m.attachments, l10n));
    out << item("copy_link", l10n.copyMessageLink()) << item("copy_id", l10n.copyMessageId());
    if (m.authorKnown)
        out << item("profile", l10n.viewProfile());
    if (m.reactionCount > 0)
        out << item("view_reactions", l10n.viewReactions() + QStringLiteral(" (") + QString::number(m.reactionCount) + u')');
    if (m.rights.remove || !m.isOwn)
        out << item("divider", QString());
    if (m.rights.remove)
        out << item("delete", l10n.deleteMessageAction(), true);
    if (!m.isOwn)
        out << item("report", l10n.reportMessage(), true);
    return out;
}

QList<Entry> MessageActionEntries::sheetEntries(const Message &m, const AppLocalizations &l10n)
{
    QList<Entry> out{item("quick_reactions", QString()), item("divider", QString())};
    if (m.rights.reply)
        out << item("reply", l10n.replyAction());
    if (m.rights.edit)
        out << item("edit", l10n.editMessage());
    if (offersCopyText(m))
        out << item("copy_text", l10n.copyText());
    if (!m.attachments.isEmpty())
        out << item("copy_attachments", copyAttachmentsLabel(m.attachments, l10n));
    if (!m.content.trimmed().isEmpty())
        out << Entry{QStringLiteral("select_text"), l10n.selectText(), l10n.selectTextHint(), false};
    out << item("copy_link", l10n.copyMessageLink());
    if (m.authorKnown)
        out << item("profile", l10n.viewProfile());
    if (m.reactionCount > 0)
        out << item("view_reactions", l10n.viewReactions() + QStringLiteral(" (") + QString::number(m.reactionCount) + u')');
    out << item("copy_id", l10n.copyMessageId());
    if (!m.isOwn)
        out << item("divider", QString()) << item("report", l10n.reportMessage(), true);
    if (m.rights.remove)
        out << item("divider", QString()) << item("delete", l10n.deleteMessageAction(), true);
    return out;
}

uint MessageActionEntries::iconFor(const QString &value, const QJsonArray &attachments)
{
    static const QHash<QString, uint> glyphs{
        {QStringLiteral("reply"), 0xE024},     {QStringLiteral("edit"), 0xE3B4},        {QStringLiteral("copy_text"), 0xE1CA},
        {QStringLiteral("select_text"), 0xE1CA}, {QStringLiteral("copy_link"), 0xE2E2},  {QStringLiteral("copy_id"), 0xE2A2},
        {QStringLiteral("profile"), 0xE4C2},   {QStringLiteral("view_reactions"), 0xE450}, {QStringLiteral("delete"), 0xE4A6},
        {QStringLiteral("report"), 0xE244},
    };
    if (value == QLatin1String("copy_attachments")) {
        // A single picture has its own icon; files share the copy icon.
        const std::optional<AttachmentRecord> record =
            attachments.size() == 1 ? AttachmentRecord::tryFromRaw(attachments.first()) : std::nullopt;
        return record && record->category() == AttachmentCategory::image ? 0xE2CA : 0xE1CA;
    }
    return glyphs.value(value, 0xE1CA);
}

QString MessageActionEntries::messageLink(const QString &origin, qint64 channelId, qint64 messageId)
{
    QString base = origin;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + QStringLiteral("/channels/") + QString::number(channelId) + QStringLiteral("/messages/")
           + QString::number(messageId);
}
