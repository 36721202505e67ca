#pragma once

#include <QProcess>
#include <QString>

// A short test-pattern video made by the ffmpeg program; empty when ffmpeg failed.
inline QString makeTestClip(const QString &path, const QString &size = QStringLiteral("320x240"), double seconds = 1.0)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-nostdin"),
                  QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("testsrc=duration=%1:size=%2:rate=10").arg(seconds).arg(size), QStringLiteral("-pix_fmt"),
                  QStringLiteral("yuv420p"), path});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return {};
    return path;
}
