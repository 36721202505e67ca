#include "views/common/upload_progress_text.h"

#include "l10n/app_localizations.h"
#include "utils/app_formatters.h"

#include <algorithm>
#include <cmath>

QString UploadProgressText::shownName(const UploadProgressState &state, const QString &fallbackName)
{
    return state.fileName && !state.fileName->isEmpty() ? *state.fileName : fallbackName;
}

qint64 UploadProgressText::shownSize(const UploadProgressState &state, qint64 fallbackSize)
{
    qint64 size = state.fileSize ? *state.fileSize : (state.totalBytes >= 1 ? state.totalBytes : fallbackSize);
    if (size < 1)
        size = state.totalBytes;
    return size;
}

QString UploadProgressText::extensionLabel(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return QStringLiteral("FILE");
    return name.mid(dot + 1).toUpper().left(4);
}

QString UploadProgressText::statusLine(const UploadProgressState &state, const AppLocalizations &l10n)
{
    if (!state.isDone) {
        if (state.fileCount <= 1)
            return l10n.uploading();
        return l10n.uploadingFileOfTotal(std::clamp(state.fileNumber, 1, state.fileCount), state.fileCount);
    }
    if (state.fileCount <= 1)
        return l10n.fileUploaded();
    return l10n.filesUploadedCount(state.completedFiles < 1 ? state.fileCount : state.completedFiles);
}

QString UploadProgressText::detailLine(const UploadProgressState &state, qint64 fallbackSize, const AppLocalizations &l10n)
{
    const QString sent = AppFormatters::bytes(std::max<qint64>(state.sentBytes, 0), false, l10n);
    const QString size = AppFormatters::bytes(std::max<qint64>(shownSize(state, fallbackSize), 0), false, l10n);
    const QString tail = state.isDone ? l10n.completed() : QString::number(state.percentage()) + u'%';
    return sent + QStringLiteral(" / ") + size + QStringLiteral(" \u2022 ") + tail;
}

QString UploadProgressText::statusKey(const UploadProgressState &state)
{
    return (state.isDone ? QStringLiteral("true") : QStringLiteral("false")) + u'_' + QString::number(state.fileNumber) + u'_'
           + QString::number(state.fileCount);
}
