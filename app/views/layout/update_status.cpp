#include "views/layout/update_status.h"

#include "services/update_service.h"

#include <QPointer>

UpdateStatus::UpdateStatus(QObject *parent) : QObject(parent)
{
    connectService();
}

UpdateStatus::~UpdateStatus() = default;

void UpdateStatus::setService(UpdateService *service)
{
    m_service = service;
    connectService();
    emit changed();
}

UpdateService &UpdateStatus::service() const
{
    return m_service ? *m_service : UpdateService::instance();
}

void UpdateStatus::connectService()
{
    disconnect(m_changed);
    disconnect(m_requested);
    m_changed = connect(&service(), &UpdateService::changed, this, &UpdateStatus::changed);
    if (m_showsDialog)
        m_requested = connect(&service(), &UpdateService::dialogRequested, this, &UpdateStatus::dialogRequested);
}

void UpdateStatus::setShowsDialog(bool shows)
{
    if (m_showsDialog == shows)
        return;
    m_showsDialog = shows;
    connectService();
    emit showsDialogChanged();
}

bool UpdateStatus::hasUpdate() const { return service().hasUpdate(); }
bool UpdateStatus::isMandatory() const { return service().isMandatoryUpdate(); }
bool UpdateStatus::isUpdating() const { return service().isUpdating(); }
bool UpdateStatus::isInstalling() const { return service().isInstalling(); }
bool UpdateStatus::canCancel() const { return service().canCancel(); }
double UpdateStatus::progress() const { return service().progress(); }
QString UpdateStatus::progressLabel() const { return service().progressLabel(); }
QString UpdateStatus::currentVersion() const { return UpdateService::appVersion; }
QString UpdateStatus::targetVersion() const { return service().targetVersion(); }
bool UpdateStatus::dialogOpen() const { return service().isDialogOpen(); }

QString UpdateStatus::releaseNotes() const
{
    const auto &release = service().release();
    return release ? release->releaseNotes : QString();
}

QString UpdateStatus::fileSizeText() const
{
    const auto &release = service().release();
    return release ? formatFileSize(release->fileSize) : QString();
}

QString UpdateStatus::formatFileSize(qint64 bytes)
{
    if (bytes < 1)
        return {};
    if (bytes >= 1048576)
        return QString::number(double(bytes) / 1048576, 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / 1024, 'f', 1) + QStringLiteral(" KB");
}

UpdateStatus::Phase UpdateStatus::phaseOf(double progress, bool installing)
{
    if (progress >= 1)
        return installing ? Installing : Verifying;
    return Downloading;
}

QString UpdateStatus::errorKey(const QString &code)
{
    return code == UpdateService::installPermissionError ? QStringLiteral("updateInstallPermission")
                                                         : QStringLiteral("updateDownloadError");
}

void UpdateStatus::startUpdate()
{
    const QPointer<UpdateStatus> self(this);
    service().startDirectUpdate([self](QString code) {
        if (self)
            emit self->failed(errorKey(code));
    });
}

void UpdateStatus::cancel()
{
    service().cancelUpdate();
}

void UpdateStatus::showDialog()
{
    service().showUpdateDialog();
}

void UpdateStatus::dialogClosed()
{
    service().dialogClosed();
    emit changed();
}
