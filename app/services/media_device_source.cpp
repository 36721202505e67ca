#include "services/media_device_source.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QPointer>
#include <algorithm>

namespace {
// The platform's devices through Qt Multimedia.
class QtMediaDeviceSource final : public MediaDeviceSource {
public:
    QtMediaDeviceSource()
    {
        connect(&m_devices, &QMediaDevices::audioInputsChanged, this, &MediaDeviceSource::devicesChanged);
        connect(&m_devices, &QMediaDevices::audioOutputsChanged, this, &MediaDeviceSource::devicesChanged);
        connect(&m_devices, &QMediaDevices::videoInputsChanged, this, &MediaDeviceSource::devicesChanged);
    }

    QCoro::Task<QList<MediaDeviceInfo>> enumerateDevices() override
    {
        QList<MediaDeviceInfo> out;
        for (const QAudioDevice &d : QMediaDevices::audioInputs())
            out.append({QString::fromUtf8(d.id()), d.description(), MediaDeviceInfo::audioInput});
        for (const QAudioDevice &d : QMediaDevices::audioOutputs())
            out.append({QString::fromUtf8(d.id()), d.description(), MediaDeviceInfo::audioOutput});
        for (const QCameraDevice &d : QMediaDevices::videoInputs())
            out.append({QString::fromUtf8(d.id()), d.description(), MediaDeviceInfo::videoInput});
        co_return out;
    }
    std::optional<QString> selectedAudioInputId() const override { return idOf(QMediaDevices::defaultAudioInput()); }
    std::optional<QString> selectedAudioOutputId() const override { return idOf(QMediaDevices::defaultAudioOutput()); }

private:
    static std::optional<QString> idOf(const QAudioDevice &d)
    {
        return d.isNull() ? std::nullopt : std::optional<QString>(QString::fromUtf8(d.id()));
    }
    QMediaDevices m_devices;
};

QPointer<MediaDeviceSource> &mediaDeviceOverride()
{
    static QPointer<MediaDeviceSource> source;
    return source;
}
} // namespace

MediaDeviceSource &MediaDeviceSource::current()
{
    if (MediaDeviceSource *source = mediaDeviceOverride())
        return *source;
    static QtMediaDeviceSource *system = new QtMediaDeviceSource();
    return *system;
}

void MediaDeviceSource::setOverride(MediaDeviceSource *source)
{
    mediaDeviceOverride() = source;
}

MediaDeviceRescan::MediaDeviceRescan(MediaDeviceSource &source, AppTimer &timer, QObject *parent)
    : QObject(parent), m_timer(timer)
{
    connect(&source, &MediaDeviceSource::devicesChanged, this, [this] {
        if (m_pending)
            m_timer.cancel(m_pending);
        m_pending = m_timer.schedule(debounceMs, [this] {
            m_pending = 0;
            emit rescanRequested();
        });
    });
}

MediaDeviceRescan::~MediaDeviceRescan()
{
    if (m_pending)
        m_timer.cancel(m_pending);
}

QList<MediaDeviceInfo> MediaDeviceChoice::ofKind(const QList<MediaDeviceInfo> &devices, const QString &kind)
{
    QList<MediaDeviceInfo> out;
    for (const MediaDeviceInfo &d : devices)
        if (d.kind == kind)
            out.append(d);
    return out;
}

std::optional<QString> MediaDeviceChoice::choose(const QList<MediaDeviceInfo> &devices,
                                                 const std::optional<QString> &engineSelected,
                                                 const std::optional<QString> &stored,
                                                 const std::optional<QString> &platformSelected)
{
    for (const std::optional<QString> &candidate : {engineSelected, stored, platformSelected}) {
        if (candidate && std::any_of(devices.begin(), devices.end(), [&](const MediaDeviceInfo &d) { return d.id == *candidate; }))
            return candidate;
    }
    if (devices.isEmpty())
        return std::nullopt;
    return devices.first().id;
}
