#pragma once

#include "korvel_app_export.h"
#include "utils/app_timer.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// One microphone, audio output or camera as the call views list it.
struct KORVEL_APP_EXPORT MediaDeviceInfo {
    static inline const QString audioInput = QStringLiteral("audioinput");
    static inline const QString audioOutput = QStringLiteral("audiooutput");
    static inline const QString videoInput = QStringLiteral("videoinput");

    QString id;
    QString label;
    QString kind; // one of the three above
    bool operator==(const MediaDeviceInfo &) const = default;
};

// The platform's media devices: the list, the audio input and output the system has selected,
// and a signal when devices come or go. The system source reads QMediaDevices; tests script
// MediaDeviceSourceFake.
class KORVEL_APP_EXPORT MediaDeviceSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Every device, microphones then outputs then cameras, each in platform order.
    virtual QCoro::Task<QList<MediaDeviceInfo>> enumerateDevices() = 0;
    virtual std::optional<QString> selectedAudioInputId() const = 0;
    virtual std::optional<QString> selectedAudioOutputId() const = 0;

    // The process-wide source over QMediaDevices, unless a test installed another.
    static MediaDeviceSource &current();
    // nullptr restores the system source.
    static void setOverride(MediaDeviceSource *source);

signals:
    void devicesChanged();
};

// Device changes folded into one rescan request 350 ms after the last of a burst, so a device
// unplugged twice in a row rescans once.
class KORVEL_APP_EXPORT MediaDeviceRescan : public QObject {
    Q_OBJECT
public:
    static constexpr int debounceMs = 350;

    explicit MediaDeviceRescan(MediaDeviceSource &source, AppTimer &timer = AppTimer::current(), QObject *parent = nullptr);
    ~MediaDeviceRescan() override;

signals:
    void rescanRequested();

private:
    AppTimer &m_timer;
    AppTimer::Id m_pending = 0;
};

// Which device the call views show as chosen.
class KORVEL_APP_EXPORT MediaDeviceChoice {
public:
    static QList<MediaDeviceInfo> ofKind(const QList<MediaDeviceInfo> &devices, const QString &kind);
    // The first of these that is among the devices: the call engine's choice, the stored
    // preference, the platform's selection; else the first device; none for an empty list.
    // Cameras pass no platform selection.
    static std::optional<QString> choose(const QList<MediaDeviceInfo> &devices, const std::optional<QString> &engineSelected,
                                         const std::optional<QString> &stored,
                                         const std::optional<QString> &platformSelected);
};
