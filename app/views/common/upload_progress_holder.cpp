#include "views/common/upload_progress_holder.h"

#include "views/common/file_upload_progress_dialog.h"

#include "l10n/app_localizations.h"

void UploadProgressHolder::setState(const UploadProgressState &state)
{
    m_state = state;
    emit stateChanged();
}

void UploadProgressHolder::setFallbackName(const QString &name)
{
    m_fallbackName = name;
    emit stateChanged();
}

void UploadProgressHolder::setFallbackSize(qint64 size)
{
    m_fallbackSize = size;
    emit stateChanged();
}

QString UploadProgressHolder::statusLine() const
{
    return UploadProgressText::statusLine(m_state, AppLocalizations::current());
}

QString UploadProgressHolder::detailLine() const
{
    return UploadProgressText::detailLine(m_state, m_fallbackSize, AppLocalizations::current());
}

void UploadProgressHolder::update(double sentBytes, double totalBytes, int fileNumber, int fileCount, bool isDone, int completedFiles)
{
    UploadProgressState s;
    s.sentBytes = qint64(sentBytes);
    s.totalBytes = qint64(totalBytes);
    s.fileNumber = fileNumber;
    s.fileCount = fileCount;
    s.isDone = isDone;
    s.completedFiles = completedFiles;
    setState(s);
}

void UploadProgressHolder::close()
{
    if (m_closed)
        return;
    m_closed = true;
    emit closedChanged();
}

QColor UploadProgressHolder::fileColor() const
{
    return FileUploadProgressDialog::getColor(fileName());
}
