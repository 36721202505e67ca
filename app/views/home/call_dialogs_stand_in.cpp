#include "views/home/call_dialogs_stand_in.h"

CallDialogsStandIn::Picker &CallDialogsStandIn::picker()
{
    static Picker answer;
    return answer;
}

bool &CallDialogsStandIn::studioLive()
{
    static bool live = false;
    return live;
}

QStringList &CallDialogsStandIn::calls()
{
    static QStringList recorded;
    return recorded;
}

QCoro::Task<std::optional<CallDialogsStandIn::Choice>> CallDialogsStandIn::showScreenSharePicker(int fps, QString resolution)
{
    calls().append(QStringLiteral("ScreenSharePickerDialog.show %1 %2").arg(fps).arg(resolution));
    if (!picker())
        co_return std::nullopt;
    std::optional<Choice> choice = co_await picker()(fps, resolution);
    co_return choice;
}

QCoro::Task<void> CallDialogsStandIn::openUnifiedDesktopModal(int fps, QString resolution, std::function<void(QString, int)>)
{
    calls().append(QStringLiteral("ScreenSharePickerDialog.openUnifiedDesktopModal %1 %2").arg(fps).arg(resolution));
    co_return;
}

void CallDialogsStandIn::showChannelVoiceInvite(qint64 academyId, qint64 channelId)
{
    calls().append(QStringLiteral("ChannelVoiceInviteModal %1 %2").arg(academyId).arg(channelId));
}
