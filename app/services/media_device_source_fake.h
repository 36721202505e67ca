#pragma once

#include "services/media_device_source.h"

// A scripted device source: the test sets the devices and the platform's selection, and
// announces changes with changeDevices().
class MediaDeviceSourceFake final : public MediaDeviceSource {
public:
    QList<MediaDeviceInfo> devices;
    std::optional<QString> selectedInput;
    std::optional<QString> selectedOutput;
    int enumerations = 0;

    QCoro::Task<QList<MediaDeviceInfo>> enumerateDevices() override
    {
        ++enumerations;
        co_return devices;
    }
    std::optional<QString> selectedAudioInputId() const override { return selectedInput; }
    std::optional<QString> selectedAudioOutputId() const override { return selectedOutput; }

    // Replaces the list and announces it, as a plug or unplug would.
    void changeDevices(QList<MediaDeviceInfo> next)
    {
        devices = std::move(next);
        emit devicesChanged();
    }
};
