#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QStringList>
#include <functional>
#include <optional>

// Stands in for the call overlays' dialogs until their issue lands: the screen-share source
// picker (its answer scripted), the combined picker of a running broadcast and the voice
// invite dialog. Each opening is recorded as one line.
class KORVEL_APP_EXPORT CallDialogsStandIn {
public:
    struct Choice {
        QString sourceId;
        QString resolution;
        int fps = 30;
        bool captureAudio = false;
    };
    // What the source picker answers; none (cancelled) by default.
    using Picker = std::function<QCoro::Task<std::optional<Choice>>(int fps, QString resolution)>;
    static Picker &picker();
    static QCoro::Task<std::optional<Choice>> showScreenSharePicker(int fps, QString resolution);
    static QCoro::Task<void> openUnifiedDesktopModal(int fps, QString resolution, std::function<void(QString, int)> onQuality);
    // Whether the broadcast studio is running a broadcast or a recording.
    static bool &studioLive();
    static void showChannelVoiceInvite(qint64 academyId, qint64 channelId);
    static QStringList &calls();
};
