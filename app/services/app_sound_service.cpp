#include "services/app_sound_service.h"

#include <QDebug>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <algorithm>

AppSoundService::AppSoundService(SoundPlayer::Factory players, QObject *parent)
    : QObject(parent), m_factory(std::move(players)), m_soundAllowed([] { return true; })
{
}

AppSoundService::~AppSoundService() = default;

AppSoundService &AppSoundService::instance()
{
    static AppSoundService *service = new AppSoundService(SoundPlayer::mediaFactory());
    return *service;
}

AppSoundService *AppSoundService::create(QQmlEngine *, QJSEngine *)
{
    AppSoundService *service = &instance();
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

void AppSoundService::setSoundAllowed(std::function<bool()> allowed)
{
    m_soundAllowed = allowed ? std::move(allowed) : [] { return true; };
}

QCoro::Task<void> AppSoundService::init()
{
    if (m_images)
        co_return;
    if (m_initInFlight) {
        const Deferred<bool> running = *m_initInFlight;
        co_await running;
        co_return;
    }
    const Deferred<bool> run;
    m_initInFlight = run;
    if (!m_ringPlayer)
        m_ringPlayer = m_factory(true);
    if (!m_dialPlayer)
        m_dialPlayer = m_factory(true);
    if (!m_effectsPlayer)
        m_effectsPlayer = m_factory(false);
    QPointer<AppSoundService> self(this);
    QFuture<SoundSynthesis::Images> work = QtConcurrent::run(&SoundSynthesis::synthesizeAll);
    const SoundSynthesis::Images images = co_await work;
    if (!self) {
        run.resolve(false);
        co_return;
    }
    const bool made = !images.ringtone.isEmpty() && !images.dialTone.isEmpty() && !images.callConnected.isEmpty()
                      && !images.callEnded.isEmpty() && !images.messagePop.isEmpty();
    if (made)
        m_images = images;
    else
        qDebug() << "[AppSoundService] Init error: a sound could not be made";
    m_initInFlight.reset();
    run.resolve(made);
}

QCoro::Task<void> AppSoundService::playRingtone()
{
    const quint64 generation = ++m_ringGeneration;
    if (!m_soundAllowed())
        co_return;
    QPointer<AppSoundService> self(this);
    co_await init();
    if (!self || generation != m_ringGeneration || !m_images || !m_ringPlayer)
        co_return;
    co_await stopDialTone();
    if (generation != m_ringGeneration)
        co_return;
    if (m_ringPlaying) {
        m_ringPlaying = false;
        m_ringPlayer->stop();
    }
    m_ringPlayer->play(m_images->ringtone, 1.0);
    m_ringPlaying = true;
}

QCoro::Task<void> AppSoundService::stopRingtone()
{
    ++m_ringGeneration;
    if (m_ringPlaying && m_ringPlayer) {
        m_ringPlaying = false;
        m_ringPlayer->stop();
    }
    co_return;
}

QCoro::Task<void> AppSoundService::playDialTone()
{
    const quint64 generation = ++m_dialGeneration;
    QPointer<AppSoundService> self(this);
    co_await init();
    if (!self || generation != m_dialGeneration || !m_images || !m_dialPlayer)
        co_return;
    co_await stopRingtone();
    if (generation != m_dialGeneration)
        co_return;
    if (m_dialPlaying) {
        m_dialPlaying = false;
        m_dialPlayer->stop();
    }
    m_dialPlayer->play(m_images->dialTone, 0.85);
    m_dialPlaying = true;
}

QCoro::Task<void> AppSoundService::stopDialTone()
{
    ++m_dialGeneration;
    if (m_dialPlaying && m_dialPlayer) {
        m_dialPlaying = false;
        m_dialPlayer->stop();
    }
    co_return;
}

QByteArray AppSoundService::imageOf(const SoundSynthesis::Images &images, Effect effect)
{
    switch (effect) {
    case Effect::connected:
    case Effect::testTone:
        return images.callConnected;
    case Effect::ended:
        return images.callEnded;
    case Effect::pop:
        return images.messagePop;
    }
    return {};
}

QCoro::Task<void> AppSoundService::playEffect(Effect effect, double volume, bool stopLoops)
{
    QPointer<AppSoundService> self(this);
    if (stopLoops) {
        co_await stopRingtone();
        co_await stopDialTone();
    }
    co_await init();
    if (!self || !m_images || !m_effectsPlayer)
        co_return;
    const QByteArray image = imageOf(*m_images, effect);
    if (image.isEmpty())
        co_return;
    m_effectsPlayer->stop();
    m_effectsPlayer->play(image, volume);
}

QCoro::Task<void> AppSoundService::playCallConnected()
{
    return playEffect(Effect::connected, 0.9, true);
}

QCoro::Task<void> AppSoundService::playCallEnded()
{
    return playEffect(Effect::ended, 0.85, true);
}

QCoro::Task<void> AppSoundService::playMessagePop()
{
    return playEffect(Effect::pop, 0.65, false);
}

QCoro::Task<void> AppSoundService::playOutputTestTone(double volume)
{
    return playEffect(Effect::testTone, std::clamp(volume, 0.05, 1.0), false);
}

QCoro::Task<void> AppSoundService::stopAll()
{
    co_await stopRingtone();
    co_await stopDialTone();
    if (m_effectsPlayer)
        m_effectsPlayer->stop();
}

void AppSoundService::testOutput(double volume)
{
    playOutputTestTone(volume);
}

void AppSoundService::messagePop()
{
    playMessagePop();
}
