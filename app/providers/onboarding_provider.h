#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

class WebSocketService;

// Stand-in for the onboarding store until its issue lands: the members the main window calls,
// each recorded in calls(); no academy has an onboarding guide, so nothing opens on its own.
class KORVEL_APP_EXPORT OnboardingProvider : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit OnboardingProvider(QObject *parent = nullptr) : QObject(parent) {}

    void init(WebSocketService *socket);
    void dispose();
    void clear();
    QCoro::Task<void> fetchOnboarding(qint64 academyId, bool silent = false);
    bool hasLoaded(qint64 academyId) const { return m_loaded.contains(academyId); }
    bool shouldAutoOpenForAcademy(qint64 academyId, qint64 ownerId) const;
    void markAutoOpenedThisSession(qint64 academyId);
    void onChannelVisited(qint64 academyId, qint64 channelId, bool isInitialAutoSelect = false);

    const QStringList &calls() const { return m_calls; }

signals:
    void changed();
    void onOnboardingCompleted(const QVariantMap &state);
    void onStepCompleted(const QVariantMap &state, const QVariantMap &step);

private:
    QStringList m_calls;
    QSet<qint64> m_loaded;
    QSet<qint64> m_autoOpened;
};
