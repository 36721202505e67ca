#include "views/academy/move_channel_helper.h"

#include "l10n/app_localizations.h"
#include "providers/channel_provider.h"
#include "utils/strict_id.h"
#include "views/academy/move_channel_targets.h"
#include "views/common/toast.h"
#include "views/home/main_window_controller.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantList>

namespace {
QCoro::Task<void> runChannelMove(QPointer<ChannelProvider> store, qint64 channelId, std::optional<qint64> target,
                                 QPointer<QQuickItem> context)
{
    const bool ok = co_await store->moveChannelToCategory(channelId, target);
    if (!context || !context->window())
        co_return;
    const AppLocalizations l10n = AppLocalizations::current();
    if (ok) {
        AppToast::success(context->window(), l10n.channelMovedSuccess());
        co_return;
    }
    const QString error = store ? store->error().value_or(QString()) : QString();
    AppToast::error(context->window(), error.isEmpty() ? l10n.failedToMoveChannel() : error);
}
} // namespace

QVariantMap MoveChannelHelper::snapshot(QObject *controllerObject, const QString &channelId) const
{
    auto *controller = qobject_cast<MainWindowController *>(controllerObject);
    const std::optional<qint64> id = StrictId::positive(channelId);
    if (!controller || !id || !controller->channelProvider())
        return {};
    const ChannelProvider &channels = *controller->channelProvider();
    const std::optional<Channel> channel = channels.getChannelById(*id);
    if (!channel)
        return {};
    // The learning-group store answers no groups until its own work lands.
    const MoveChannelTargets snap = MoveChannelTargets::snapshot(*channel, channels.categories(), channels.channelGroups());
    const AppLocalizations l10n = AppLocalizations::current();
    QVariantList targets;
    for (const MoveChannelTargets::Target &t : snap.targets) {
        targets.append(QVariantMap{
            {QStringLiteral("catId"), t.catId ? QString::number(*t.catId) : QString()},
            {QStringLiteral("name"), t.catId ? t.name : l10n.uncategorized()},
            {QStringLiteral("isPrivate"), t.isPrivate},
            {QStringLiteral("count"), t.count},
            {QStringLiteral("countLabel"), l10n.channelsCountLabel(t.count)},
            {QStringLiteral("isCurrent"), t.isCurrent},
            {QStringLiteral("hasGroup"), t.ownedGroup.has_value()},
            {QStringLiteral("groupName"), t.ownedGroup ? t.ownedGroup->name : QString()},
            {QStringLiteral("groupColor"), t.ownedGroup && t.ownedGroup->color ? t.ownedGroup->color->name() : QString()},
        });
    }
    return {{QStringLiteral("channelName"), channel->name},
            {QStringLiteral("channelType"), channel->type},
            {QStringLiteral("showsInheritNotice"), snap.showsInheritNotice},
            {QStringLiteral("targets"), targets}};
}

void MoveChannelHelper::move(QObject *controllerObject, const QString &channelId, const QString &catId,
                             QQuickItem *toastContext) const
{
    auto *controller = qobject_cast<MainWindowController *>(controllerObject);
    const std::optional<qint64> id = StrictId::positive(channelId);
    if (!controller || !id || !controller->channelProvider())
        return;
    std::optional<qint64> target;
    if (!catId.isEmpty()) {
        target = StrictId::positive(catId);
        if (!target)
            return;
    }
    const std::optional<Channel> channel = controller->channelProvider()->getChannelById(*id);
    if (!channel || channel->categoryId == target)
        return;
    runChannelMove(controller->channelProvider(), *id, target, toastContext);
}
