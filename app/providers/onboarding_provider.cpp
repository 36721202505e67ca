#include "providers/onboarding_provider.h"

void OnboardingProvider::init(WebSocketService *)
{
    m_calls.append(QStringLiteral("init"));
}

void OnboardingProvider::dispose()
{
    m_calls.append(QStringLiteral("dispose"));
}

void OnboardingProvider::clear()
{
    m_calls.append(QStringLiteral("clear"));
    m_loaded.clear();
    m_autoOpened.clear();
    emit changed();
}

QCoro::Task<void> OnboardingProvider::fetchOnboarding(qint64 academyId, bool silent)
{
    m_calls.append(QStringLiteral("fetchOnboarding(%1,%2)").arg(academyId).arg(silent ? "silent" : "loud"));
    if (academyId >= 1)
        m_loaded.insert(academyId);
    co_return;
}

bool OnboardingProvider::shouldAutoOpenForAcademy(qint64, qint64) const
{
    return false;
}

void OnboardingProvider::markAutoOpenedThisSession(qint64 academyId)
{
    m_calls.append(QStringLiteral("markAutoOpenedThisSession(%1)").arg(academyId));
    m_autoOpened.insert(academyId);
}

void OnboardingProvider::onChannelVisited(qint64 academyId, qint64 channelId, bool isInitialAutoSelect)
{
    if (academyId < 1 || channelId < 1)
        return;
    m_calls.append(QStringLiteral("onChannelVisited(%1,%2%3)")
                       .arg(academyId)
                       .arg(channelId)
                       .arg(isInitialAutoSelect ? QStringLiteral(",initial") : QString()));
}
