#pragma once

#include "korvel_app_export.h"
#include "services/sound_player.h"
#include "services/sound_synthesis.h"
#include "utils/deferred.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

// The client's five sounds: ringtone and dial tone (looping, one at a time), the connected and
// ended chimes, the message pop and the speaker test tone (one effects player, so a new one cuts
// the last off). The sounds are synthesised once, off the UI thread, on first use. Each looping
// sound has a generation raised by every play and stop, so a stop wins over a play that is still
// waiting for the sounds or the player.
class KORVEL_APP_EXPORT AppSoundService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AppSoundService(SoundPlayer::Factory players, QObject *parent = nullptr);
    ~AppSoundService() override;

    static AppSoundService &instance();
    static AppSoundService *create(QQmlEngine *, QJSEngine *);

    // Whether the notification settings allow sounds (the ringtone asks); on until told.
    void setSoundAllowed(std::function<bool()> allowed);

    bool initialized() const { return m_images.has_value(); }
    const std::optional<SoundSynthesis::Images> &images() const { return m_images; }

    QCoro::Task<void> init();
    QCoro::Task<void> playRingtone();
    QCoro::Task<void> stopRingtone();
    QCoro::Task<void> playDialTone();
    QCoro::Task<void> stopDialTone();
    QCoro::Task<void> playCallConnected();
    QCoro::Task<void> playCallEnded();
    QCoro::Task<void> playMessagePop();
    QCoro::Task<void> playOutputTestTone(double volume);
    QCoro::Task<void> stopAll();

    // For views: start a sound and forget it.
    Q_INVOKABLE void testOutput(double volume);
    Q_INVOKABLE void messagePop();

private:
    enum class Effect { connected, ended, pop, testTone };
    QCoro::Task<void> playEffect(Effect effect, double volume, bool stopLoops);
    static QByteArray imageOf(const SoundSynthesis::Images &images, Effect effect);

    SoundPlayer::Factory m_factory;
    std::function<bool()> m_soundAllowed;
    std::unique_ptr<SoundPlayer> m_ringPlayer, m_dialPlayer, m_effectsPlayer;
    std::optional<SoundSynthesis::Images> m_images;
    std::optional<Deferred<bool>> m_initInFlight;
    bool m_ringPlaying = false;
    bool m_dialPlaying = false;
    quint64 m_ringGeneration = 0;
    quint64 m_dialGeneration = 0;
};
