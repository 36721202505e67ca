#include "views/common/attachment_pick_window_host.h"

#include "l10n/app_localizations.h"

#include <QFileInfo>

namespace {
QString attachmentFilter(const QString &label, const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions) {
        // An extension is a name part, never a pattern or a path of its own.
        QString clean = extension.trimmed();
        while (clean.startsWith(u'.'))
            clean.remove(0, 1);
        if (!clean.isEmpty() && !clean.contains(u'*') && !clean.contains(u'/') && !clean.contains(u'(') && !clean.contains(u')')
            && !clean.contains(u' '))
            patterns.append(QStringLiteral("*.") + clean.toLower());
    }
    if (patterns.isEmpty())
        patterns.append(QStringLiteral("*"));
    return label + QStringLiteral(" (") + patterns.join(u' ') + u')';
}
} // namespace

QStringList AttachmentPickWindowHost::nameFilters(const QStringList &allowedExtensions, FileKind kind)
{
    const AppLocalizations &t = AppLocalizations::current();
    const QStringList images{"jpg", "jpeg", "png", "gif", "webp", "bmp", "heic"};
    const QStringList videos{"mp4", "mov", "webm", "mkv", "avi", "m4v"};
    const QStringList audio{"mp3", "wav", "ogg", "m4a", "aac", "flac", "opus"};
    if (!allowedExtensions.isEmpty())
        return {attachmentFilter(t.pickerAllowedFiles(), allowedExtensions)};
    switch (kind) {
    case FileKind::Image:
        return {attachmentFilter(t.pickerImages(), images)};
    case FileKind::Video:
        return {attachmentFilter(t.pickerVideos(), videos)};
    case FileKind::Media:
        return {attachmentFilter(t.pickerImagesAndVideos(), images + videos)};
    case FileKind::Audio:
        return {attachmentFilter(t.pickerAudio(), audio)};
    case FileKind::Any:
        break;
    }
    return {attachmentFilter(t.pickerAllFiles(), {})};
}

QCoro::Task<QList<AttachmentPickHost::Picked>> AttachmentPickWindowHost::pickFiles(bool multiple, QStringList allowedExtensions,
                                                                                   FileKind kind)
{
    const QStringList filters = nameFilters(allowedExtensions, kind);
    const QList<QUrl> chosen = co_await m_files.pick(filters, multiple);
    QList<Picked> picked;
    for (const QUrl &url : chosen) {
        if (url.isLocalFile())
            picked.append({url, QFileInfo(url.toLocalFile()).fileName()});
    }
    co_return picked;
}
