#include "views/chat/emoji_inspector_state.h"

#include "l10n/app_localizations.h"
#include "views/common/toast_qml_api.h"

#include <QClipboard>
#include <QGuiApplication>

bool EmojiInspectorState::namesDiffer(const QString &displayName, const QString &slug)
{
    return displayName.toLower() != QString(slug).replace(u'_', u' ').toLower();
}

void EmojiInspectorState::setEmoji(const QString &emoji)
{
    if (m_emoji == emoji && !m_resolved.shortcode.isEmpty())
        return;
    m_emoji = emoji;
    m_resolved = EmojiDescriptor::resolve(emoji);
    emit changed();
}

QString EmojiInspectorState::customEmojiId() const
{
    return m_resolved.customEmojiId ? QString::number(*m_resolved.customEmojiId) : QString();
}

void EmojiInspectorState::copyShortcode(QObject *context) const
{
    QGuiApplication::clipboard()->setText(m_resolved.shortcode);
    ToastQmlApi().success(context, AppLocalizations::current().shortcodeCopied(m_resolved.shortcode));
}
