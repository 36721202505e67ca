#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UpdateService;

// The updater as the title-bar indicator and the update dialog see it: its state, the texts
// built from it, and the actions they start. Follows the process-wide UpdateService unless a
// test gives another.
class KORVEL_APP_EXPORT UpdateStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY changed)
    Q_PROPERTY(bool isMandatory READ isMandatory NOTIFY changed)
    Q_PROPERTY(bool isUpdating READ isUpdating NOTIFY changed)
    Q_PROPERTY(bool isInstalling READ isInstalling NOTIFY changed)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY changed)
    Q_PROPERTY(int progressPhase READ progressPhase NOTIFY changed)
    Q_PROPERTY(int progressPercent READ progressPercent NOTIFY changed)
    Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT)
    Q_PROPERTY(QString targetVersion READ targetVersion NOTIFY changed)
    Q_PROPERTY(QString releaseNotes READ releaseNotes NOTIFY changed)
    Q_PROPERTY(QString fileSizeText READ fileSizeText NOTIFY changed)
    Q_PROPERTY(bool dialogOpen READ dialogOpen NOTIFY changed)
    // Set on the one view that shows the update dialog: only then is dialogRequested relayed.
    Q_PROPERTY(bool showsDialog READ showsDialog WRITE setShowsDialog NOTIFY showsDialogChanged)

public:
    enum Phase { Downloading, Verifying, Installing };
    Q_ENUM(Phase)

    explicit UpdateStatus(QObject *parent = nullptr);
    ~UpdateStatus() override;

    // nullptr: the process-wide service.
    void setService(UpdateService *service);
    UpdateService &service() const;

    bool hasUpdate() const;
    bool isMandatory() const;
    bool isUpdating() const;
    bool isInstalling() const;
    bool canCancel() const;
    double progress() const;
    QString progressLabel() const;
    int progressPhase() const { return phaseOf(progress(), isInstalling()); }
    int progressPercent() const { return int(progress() * 100); }
    QString currentVersion() const;
    QString targetVersion() const;
    QString releaseNotes() const;
    QString fileSizeText() const;
    bool dialogOpen() const;
    bool showsDialog() const { return m_showsDialog; }
    void setShowsDialog(bool shows);

    // "0.5 KB", "1.0 MB"; empty below one byte.
    static QString formatFileSize(qint64 bytes);
    static Phase phaseOf(double progress, bool installing);
    // The message key of a failure code the update run reported.
    Q_INVOKABLE static QString errorKey(const QString &code);

    // The main button: one run; a failure arrives as failed(key).
    Q_INVOKABLE void startUpdate();
    Q_INVOKABLE void cancel();
    // Opens the dialog through the service (at most one).
    Q_INVOKABLE void showDialog();
    // The dialog went away.
    Q_INVOKABLE void dialogClosed();

signals:
    void changed();
    void showsDialogChanged();
    void failed(const QString &messageKey);
    // The service asks for the dialog.
    void dialogRequested();

private:
    void connectService();

    QPointer<UpdateService> m_service;
    QMetaObject::Connection m_changed;
    QMetaObject::Connection m_requested;
    bool m_showsDialog = false;
};
