#include "utils/memory_pressure_monitor.h"

#include <QDebug>
#include <QFile>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX // files built in the same batch use std::min and std::max
#endif
#include <windows.h>
#endif

MemoryPressureMonitor::MemoryPressureMonitor(Reader reader, AppTimer *timer, QObject *parent)
    : QObject(parent), m_reader(reader ? std::move(reader) : Reader(&MemoryPressureMonitor::readSystem)),
      m_timer(timer ? timer : &AppTimer::current())
{
}

MemoryPressureMonitor::~MemoryPressureMonitor()
{
    stop();
}

void MemoryPressureMonitor::start()
{
    if (m_timerId)
        return;
    m_timerId = m_timer->scheduleRepeating(kCheckIntervalMs, [this] { check(); });
}

void MemoryPressureMonitor::stop()
{
    if (m_timerId)
        m_timer->cancel(m_timerId);
    m_timerId = 0;
}

void MemoryPressureMonitor::check()
{
    const std::optional<MemoryStatus> status = m_reader();
    if (!status)
        return;
    const bool low = isLow(*status);
    const bool fell = low && !m_low;
    m_low = low;
    if (fell) {
        qDebug().noquote() << QStringLiteral("[MemoryPressureMonitor] Available memory is low (%1 MiB of %2 MiB)")
                                  .arg(status->availableBytes / (1024 * 1024))
                                  .arg(status->totalBytes / (1024 * 1024));
        emit pressure();
    }
}

bool MemoryPressureMonitor::isLow(const MemoryStatus &status)
{
    if (status.totalBytes <= 0 || status.availableBytes < 0)
        return false; // nothing sensible was read
    return status.availableBytes < kLowFloorBytes || status.availableBytes * 100 < status.totalBytes * kLowPercent;
}

std::optional<MemoryStatus> MemoryPressureMonitor::parseMemInfo(const QByteArray &text)
{
    std::optional<qint64> available, total;
    for (const QByteArray &line : text.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon);
        if (key != "MemAvailable" && key != "MemTotal")
            continue;
        QByteArray value = line.mid(colon + 1).trimmed();
        if (value.endsWith(" kB"))
            value.chop(3);
        bool ok = false;
        const qint64 kilobytes = value.trimmed().toLongLong(&ok);
        // Beyond this the byte count would overflow; no machine has that much.
        if (!ok || kilobytes < 0 || kilobytes > (qint64(1) << 50))
            return std::nullopt;
        (key == "MemTotal" ? total : available) = kilobytes * 1024;
    }
    if (!available || !total)
        return std::nullopt;
    return MemoryStatus{*available, *total};
}

std::optional<MemoryStatus> MemoryPressureMonitor::readSystem()
{
#if defined(Q_OS_WIN)
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof(memory);
    if (!GlobalMemoryStatusEx(&memory))
        return std::nullopt;
    return MemoryStatus{qint64(memory.ullAvailPhys), qint64(memory.ullTotalPhys)};
#elif defined(Q_OS_LINUX)
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseMemInfo(file.read(64 * 1024));
#else
    return std::nullopt;
#endif
}
