#include "views/academy/channel_sidebar_helper.h"

#include "config/theme.h"
#include "l10n/app_localizations.h"
#include "providers/academy_provider.h"
#include "providers/auth_provider.h"
#include "providers/group_provider.h"
#include "providers/channel_provider.h"
#include "providers/member_provider.h"
#include "providers/message_provider.h"
#include "providers/presence_provider.h"
#include "providers/voice_provider.h"
#include "utils/strict_id.h"
#include "views/academy/academy_header_geometry.h"
#include "views/academy/academy_menu_rules.h"
#include "views/academy/category_menu_rules.h"
#include "views/academy/voice_participant_rows.h"
#include "views/common/menu_entry.h"
#include "views/home/main_window_controller.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
QString menuLabel(const AppLocalizations &l10n, const QString &value)
{
    static const QHash<QString, QString (AppLocalizations::*)() const> labels{
        {QStringLiteral("academy_info"), &AppLocalizations::menuAcademyInfo},
        {QStringLiteral("members"), &AppLocalizations::members},
        {QStringLiteral("onboarding"), &AppLocalizations::menuWelcomeGuide},
        {QStringLiteral("groups"), &AppLocalizations::groupsTitle},
        {QStringLiteral("events"), &AppLocalizations::events},
        {QStringLiteral("my_grades"), &AppLocalizations::menuMyGrades},
        {QStringLiteral("settings"), &AppLocalizations::menuAcademySettings},
        {QStringLiteral("manage_channels"), &AppLocalizations::manageChannels},
        {QStringLiteral("create_channel"), &AppLocalizations::menuCreateChannel},
        {QStringLiteral("create_category"), &AppLocalizations::createCategory},
        {QStringLiteral("invite"), &AppLocalizations::menuInviteFriends},
        {QStringLiteral("shop"), &AppLocalizations::academyShop},
        {QStringLiteral("report_academy"), &AppLocalizations::reportAcademy},
        {QStringLiteral("leave_academy"), &AppLocalizations::menuLeaveAcademy},
        {QStringLiteral("open_group"), &AppLocalizations::openGroup},
        {QStringLiteral("remove_group_photo"), &AppLocalizations::removeGroupPhoto},
        {QStringLiteral("mark_read"), &AppLocalizations::markCategoryAsRead},
        {QStringLiteral("move_up"), &AppLocalizations::categoryMoveUp},
        {QStringLiteral("move_down"), &AppLocalizations::categoryMoveDown},
        {QStringLiteral("create"), &AppLocalizations::menuCreateChannel},
        {QStringLiteral("permissions"), &AppLocalizations::editCategoryPermissions},
        {QStringLiteral("edit"), &AppLocalizations::categorySettings},
        {QStringLiteral("manage"), &AppLocalizations::manageChannels},
        {QStringLiteral("copy_id"), &AppLocalizations::copyCategoryId},
        {QStringLiteral("delete"), &AppLocalizations::deleteCategory},
    };
    const auto it = labels.constFind(value);
    return it == labels.cend() ? value : (l10n.*(it.value()))();
}

QString trailingName(AcademyMenuRules::Trailing trailing)
{
    switch (trailing) {
    case AcademyMenuRules::Trailing::ProgressBadge: return QStringLiteral("progress");
    case AcademyMenuRules::Trailing::Dot: return QStringLiteral("dot");
    case AcademyMenuRules::Trailing::EventsPill: return QStringLiteral("events");
    case AcademyMenuRules::Trailing::None: break;
    }
    return QString();
}

QString toneName(AcademyMenuRules::Tone tone)
{
    switch (tone) {
    case AcademyMenuRules::Tone::Primary: return QStringLiteral("primary");
    case AcademyMenuRules::Tone::Warning: return QStringLiteral("warning");
    case AcademyMenuRules::Tone::Destructive: return QStringLiteral("destructive");
    case AcademyMenuRules::Tone::Normal: break;
    }
    return QString();
}

struct AcademyFacts {
    std::optional<Academy> academy;
    std::optional<qint64> userId;
};

AcademyFacts factsOf(MainWindowController *window)
{
    AcademyFacts facts;
    if (!window)
        return facts;
    if (window->academyProvider())
        facts.academy = window->academyProvider()->selectedAcademy();
    if (window->authProvider() && window->authProvider()->currentUser())
        facts.userId = window->authProvider()->currentUser()->id;
    return facts;
}
} // namespace

double ChannelSidebarHelper::titleBarHeight(double textScale, bool isMobile) const
{
    return AcademyHeaderGeometry::titleBarHeight(textScale, isMobile);
}

double ChannelSidebarHelper::bannerHeight(bool isShortScreen) const
{
    return AcademyHeaderGeometry::bannerHeight(isShortScreen);
}

QVariantMap ChannelSidebarHelper::headerGeometry(double shrinkOffset, double bannerHeight, double titleBarHeight, bool hasBanner,
                                                 bool overlapsContent, bool dark) const
{
    const AcademyHeaderGeometry::Output out
        = AcademyHeaderGeometry::compute({shrinkOffset, bannerHeight, titleBarHeight, hasBanner, overlapsContent, dark});
    return {{QStringLiteral("maxExtent"), out.maxExtent},
            {QStringLiteral("minExtent"), out.minExtent},
            {QStringLiteral("bannerTop"), out.bannerTop},
            {QStringLiteral("bannerPictureHeight"), out.bannerPictureHeight},
            {QStringLiteral("bannerAnimates"), out.bannerAnimates},
            {QStringLiteral("shadowStrength"), out.shadowStrength},
            {QStringLiteral("shadowAlpha"), out.shadowAlpha},
            {QStringLiteral("shadowBlur"), out.shadowBlur},
            {QStringLiteral("shadowOffset"), out.shadowOffset}};
}

QVariantMap ChannelSidebarHelper::academyMenu(QObject *controller, const QVariantMap &options) const
{
    auto *window = qobject_cast<MainWindowController *>(controller);
    const AcademyFacts facts = factsOf(window);
    AcademyMenuRules::PermissionInput p;
    if (facts.academy) {
        p.ownerId = facts.academy->ownerId;
        p.gradebookEnabled = facts.academy->gradebookEnabled;
    }
    p.userId = facts.userId;
    if (window && window->memberProvider() && facts.academy && facts.userId)
        p.member = window->memberProvider()->getMember(facts.academy->id, *facts.userId);
    if (window && window->groupProvider() && facts.academy) {
        p.hasGroupStore = true;
        for (const LearningGroupInfo &g : window->groupProvider()->groupsForAcademy(facts.academy->id))
            p.anyEducationGroup = p.anyEducationGroup || g.educationEnabled;
    }
    AcademyMenuRules::MenuInput in;
    in.permissions = AcademyMenuRules::permissionsOf(p);
    in.hasOpenOnboarding = options.value(QStringLiteral("hasOnboarding")).toBool();
    in.hasCreateChannel = options.value(QStringLiteral("hasCreateChannel")).toBool();
    in.hasCreateCategory = options.value(QStringLiteral("hasCreateCategory")).toBool();
    in.liveEventCount = options.value(QStringLiteral("liveEventCount")).toLongLong();
    in.pendingGroupStep = options.value(QStringLiteral("pendingGroupStep")).toBool();
    in.pendingEventStep = options.value(QStringLiteral("pendingEventStep")).toBool();

    const AppLocalizations l10n = AppLocalizations::current();
    const AppColors &palette = Theme::instance().palette();
    QList<AppMenuEntry> entries;
    QVariantMap trailing;
    for (const AcademyMenuRules::Entry &e : AcademyMenuRules::popupEntries(in)) {
        if (e.dividerBefore)
            entries.append(AppMenuEntry::divider());
        AppMenuEntry item = AppMenuEntry::item(e.value, menuLabel(l10n, e.value));
        const AppIconData icon = AppIconData::fromCodePoint(e.icon);
        if (e.tone == AcademyMenuRules::Tone::Primary)
            item = item.withIcon(icon, palette.primaryText()).withLabelColor(palette.primaryText());
        else if (e.tone == AcademyMenuRules::Tone::Warning)
            item = item.withIcon(icon, palette.warningText()).withLabelColor(palette.warningText());
        else
            item = item.withIcon(icon);
        if (e.tone == AcademyMenuRules::Tone::Destructive)
            item = item.asDestructive();
        entries.append(item);
        trailing.insert(e.value, trailingName(e.trailing));
    }
    QVariantList rows;
    for (const AcademyMenuRules::Entry &e : AcademyMenuRules::sheetRows(in)) {
        rows.append(QVariantMap{{QStringLiteral("value"), e.value},
                                {QStringLiteral("label"), menuLabel(l10n, e.value)},
                                {QStringLiteral("icon"), e.icon},
                                {QStringLiteral("tone"), toneName(e.tone)},
                                {QStringLiteral("accent"), e.accentIcon},
                                {QStringLiteral("trailing"), trailingName(e.trailing)},
                                {QStringLiteral("divider"), e.dividerBefore}});
    }
    return {{QStringLiteral("entries"), AppMenuEntry::toVariantList(entries)},
            {QStringLiteral("trailing"), trailing},
            {QStringLiteral("rows"), rows}};
}

QVariantMap ChannelSidebarHelper::popupWidth(double overlayWidth, double blockWidth) const
{
    const AcademyMenuRules::PopupWidth w = AcademyMenuRules::popupWidth(overlayWidth, blockWidth);
    return {{QStringLiteral("min"), w.min}, {QStringLiteral("max"), w.max}};
}

QVariantMap ChannelSidebarHelper::memberCounts(QObject *controller) const
{
    auto *window = qobject_cast<MainWindowController *>(controller);
    const AcademyFacts facts = factsOf(window);
    if (!facts.academy)
        return {{QStringLiteral("visible"), false}};
    std::optional<qint64> loaded;
    qint64 online = 0;
    MemberProvider *members = window->memberProvider();
    if (members && facts.academy->id >= 1) {
        const QList<Member> list = members->getMembers(facts.academy->id);
        if (!list.isEmpty()) {
            loaded = list.size();
            const PresenceProvider *presence = window->presenceProvider();
            for (const Member &m : list) {
                const QString status = m.user ? m.user->status : QString();
                online += presence && presence->isOnline(m.userId, status);
            }
        }
    }
    const AcademyMenuRules::MemberCounts counts
        = AcademyMenuRules::memberCounts(loaded, online, facts.academy->memberCount, facts.academy->onlineCount);
    const AppLocalizations l10n = AppLocalizations::current();
    return {{QStringLiteral("online"), counts.online},
            {QStringLiteral("total"), counts.total},
            {QStringLiteral("visible"), counts.online > 0 || counts.total > 0},
            {QStringLiteral("onlineText"), l10n.onlineCount(int(counts.online))},
            {QStringLiteral("totalText"), l10n.memberCount(int(counts.total))}};
}

QVariantList ChannelSidebarHelper::categoryMenu(const QVariantMap &m, bool sheet) const
{
    CategoryMenuRules::Snapshot s;
    s.hasGroup = m.value(QStringLiteral("hasGroup")).toBool();
    s.mayManageGroup = m.value(QStringLiteral("mayManageGroup")).toBool();
    s.groupHasIcon = m.value(QStringLiteral("groupHasIcon")).toBool();
    s.unreadTotal = m.value(QStringLiteral("unreadTotal")).toInt();
    s.collapsed = m.value(QStringLiteral("collapsed")).toBool();
    s.allCollapsed = m.value(QStringLiteral("allCollapsed")).toBool();
    s.categoryCount = m.value(QStringLiteral("categoryCount")).toInt();
    s.isFirst = m.value(QStringLiteral("isFirst")).toBool();
    s.isLast = m.value(QStringLiteral("isLast")).toBool();
    s.hasMoveUp = m.value(QStringLiteral("hasMoveUp")).toBool();
    s.hasMoveDown = m.value(QStringLiteral("hasMoveDown")).toBool();
    s.hasCreate = m.value(QStringLiteral("hasCreate")).toBool();
    s.hasEdit = m.value(QStringLiteral("hasEdit")).toBool();
    s.hasDelete = m.value(QStringLiteral("hasDelete")).toBool();
    s.hasManage = m.value(QStringLiteral("hasManage")).toBool();
    s.categoryHasGroupId = m.value(QStringLiteral("categoryHasGroupId")).toBool();

    const AppLocalizations l10n = AppLocalizations::current();
    auto label = [&](const QString &value) {
        if (value == QLatin1String("change_group_photo"))
            return s.groupHasIcon ? l10n.changeGroupPhoto() : l10n.uploadGroupPhoto();
        if (value == QLatin1String("toggle_collapse"))
            return s.collapsed ? l10n.expandCategory() : l10n.collapseCategory();
        if (value == QLatin1String("toggle_all_collapse"))
            return s.allCollapsed ? l10n.expandAllCategories() : l10n.collapseAllCategories();
        return menuLabel(l10n, value);
    };
    const QList<CategoryMenuRules::Entry> entries = sheet ? CategoryMenuRules::sheetRows(s) : CategoryMenuRules::popupEntries(s);
    if (sheet) {
        QVariantList rows;
        for (const CategoryMenuRules::Entry &e : entries)
            rows.append(QVariantMap{{QStringLiteral("value"), e.value}, {QStringLiteral("label"), label(e.value)},
                                    {QStringLiteral("destructive"), e.destructive}, {QStringLiteral("divider"), e.dividerBefore}});
        return rows;
    }
    QList<AppMenuEntry> out;
    for (const CategoryMenuRules::Entry &e : entries) {
        if (e.dividerBefore)
            out.append(AppMenuEntry::divider());
        AppMenuEntry item = AppMenuEntry::item(e.value, label(e.value));
        if (e.destructive)
            item = item.asDestructive();
        out.append(item);
    }
    return AppMenuEntry::toVariantList(out);
}

bool ChannelSidebarHelper::copyCategoryId(const QString &categoryId) const
{
    const std::optional<qint64> id = StrictId::positive(categoryId);
    if (!id)
        return false;
    QGuiApplication::clipboard()->setText(QString::number(*id));
    return true;
}

QString ChannelSidebarHelper::unreadBadgeText(int count) const
{
    if (count <= 0)
        return QString();
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

QVariantMap ChannelSidebarHelper::unreadCounts(QObject *controller) const
{
    auto *window = qobject_cast<MainWindowController *>(controller);
    if (!window || !window->channelProvider() || !window->messageProvider())
        return {};
    QVariantMap out;
    for (const Channel &channel : window->channelProvider()->allChannels()) {
        const int count = window->messageProvider()->getUnreadCount(channel.id);
        if (count > 0)
            out.insert(channel.idText(), count);
    }
    return out;
}

QVariantMap ChannelSidebarHelper::voiceRows(QObject *controller, const QString &channelId, const QStringList &names,
                                            int userLimit) const
{
    auto *window = qobject_cast<MainWindowController *>(controller);
    const std::optional<qint64> id = StrictId::positive(channelId);
    if (!id)
        return {};
    const AcademyFacts facts = factsOf(window);
    QList<VoiceParticipantRows::Participant> live;
    if (window && window->voiceProvider()) {
        for (qint64 userId : window->voiceProvider()->getParticipants(*id)) {
            VoiceParticipantRows::Participant p;
            p.userId = userId;
            const std::optional<Member> member = window->memberProvider() && facts.academy
                ? window->memberProvider()->getMember(facts.academy->id, userId)
                : std::nullopt;
            p.displayName = member ? member->effectiveName() : QString::number(userId);
            p.avatarUrl = member ? member->avatarUrl() : QString();
            live.append(p);
        }
    }
    const VoiceParticipantRows::Rows out = VoiceParticipantRows::rows(*id, live, names, userLimit);
    QVariantList rows;
    for (const VoiceParticipantRows::Row &row : out.rows) {
        rows.append(QVariantMap{{QStringLiteral("key"), row.key},
                                {QStringLiteral("userId"), QString::number(row.participant.userId)},
                                {QStringLiteral("name"), row.participant.displayName},
                                {QStringLiteral("avatarUrl"), row.participant.avatarUrl},
                                {QStringLiteral("placeholder"), row.placeholder}});
    }
    return {{QStringLiteral("rows"), rows},
            {QStringLiteral("showsInvite"), out.showsInvite},
            {QStringLiteral("freePlaces"), out.freePlaces ? int(*out.freePlaces) : -1}};
}
