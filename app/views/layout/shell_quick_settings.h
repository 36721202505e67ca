#pragma once

#include "korvel_app_export.h"
#include "providers/auth_provider.h"
#include "views/common/toast_type.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

class ThemeProvider;

// The two settings the window's shortcuts reach: a step of the text size (or back to the
// standard size) and the switch between the light and dark theme of the user's pair. Each
// change that happened is told in an info toast; the theme also goes to the signed-in user's
// copy (the theme store sends it to the account).
class KORVEL_APP_EXPORT ShellQuickSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AuthProvider *authProvider READ authProvider WRITE setAuthProvider NOTIFY inputsChanged)

public:
    using Toast = std::function<void(const QString &message, ToastType type, int durationMs)>;

    explicit ShellQuickSettings(QObject *parent = nullptr);
    // For tests: the theme store and the toast seam.
    ShellQuickSettings(ThemeProvider *themes, Toast toast, QObject *parent = nullptr);

    AuthProvider *authProvider() const { return m_auth; }
    void setAuthProvider(AuthProvider *auth);

    Q_INVOKABLE void stepTextScale(int delta);
    Q_INVOKABLE void resetTextScale();
    Q_INVOKABLE void toggleQuickTheme();
    QCoro::Task<void> stepTextScaleTask(int delta);
    QCoro::Task<void> resetTextScaleTask();
    QCoro::Task<void> toggleQuickThemeTask();

signals:
    void inputsChanged();

private:
    ThemeProvider *themes() const;
    void toast(const QString &message) const;

    QPointer<ThemeProvider> m_themes;
    QPointer<AuthProvider> m_auth;
    Toast m_toast;
};
