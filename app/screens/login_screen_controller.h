#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the sign-in screen shows, derived from the session store and reachability, and the
// actions it starts on the store. The store is an AuthProvider or any object with its
// properties (state, error, pendingProvider) and operations.
class KORVEL_APP_EXPORT LoginScreenController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *authProvider READ authProvider WRITE setAuthProvider NOTIFY changed)
    // Tests pin reachability: "online", "offline", "serverDown", "connecting"; empty follows
    // the process-wide reachability service.
    Q_PROPERTY(QString statusOverride READ statusOverride WRITE setStatusOverride NOTIFY changed)
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool unreachable READ unreachable NOTIFY changed)
    Q_PROPERTY(bool serverDown READ serverDown NOTIFY changed)
    Q_PROPERTY(QString providerInProgress READ providerInProgress NOTIFY changed)
    Q_PROPERTY(QString waitingProvider READ waitingProvider NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString noticeIdentity READ noticeIdentity NOTIFY changed)

public:
    explicit LoginScreenController(QObject *parent = nullptr);
    ~LoginScreenController() override;

    QObject *authProvider() const { return m_authProvider; }
    void setAuthProvider(QObject *provider);
    QString statusOverride() const { return m_statusOverride; }
    void setStatusOverride(const QString &status);

    bool waiting() const { return state() == 1; }
    bool busy() const { return state() != 0; }
    bool unreachable() const;
    bool serverDown() const;
    QString providerInProgress() const;
    QString waitingProvider() const;
    QString error() const;
    QString noticeIdentity() const;

    // Both start a sign-in unless one runs or the backend is unreachable.
    Q_INVOKABLE void login();
    Q_INVOKABLE void loginWithGoogle();
    // Escape, Cancel and a back request: cancels only while the browser part runs. True when
    // it cancelled.
    Q_INVOKABLE bool cancelWaiting();
    // A back request (the system back key, the mouse's back button): the screen is never left
    // this way. Cancels a waiting sign-in; otherwise the first request shows a hint on the
    // context's window and a second within 2 seconds sends the application to the background.
    Q_INVOKABLE void backRequested(QObject *context);

signals:
    void changed();

private:
    int state() const;
    QString status() const;
    void invoke(const char *primary, const char *fallback);

    QPointer<QObject> m_authProvider;
    QList<QMetaObject::Connection> m_storeConnections;
    QString m_statusOverride;
};
