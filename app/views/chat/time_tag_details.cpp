#include "views/chat/time_tag_details.h"

#include "config/app_haptics.h"
#include "utils/app_clock.h"
#include "utils/app_date_time.h"
#include "views/common/app_bottom_sheet.h"
#include "views/common/app_dialog.h"
#include "views/common/overlay_host.h"
#include "views/common/toast.h"
#include "config/screen_size.h"

#include <QClipboard>
#include <algorithm>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

const QUrl &timeTagDetailsContentUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/TimeTagDetailsContent.qml"));
    return url;
}

std::optional<qint64> timeTagPart(const QStringList &parts, qsizetype index)
{
    if (index >= parts.size())
        return std::nullopt;
    bool ok = false;
    const qint64 value = parts.at(index).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

void timeTagOpen(QPointer<QObject> context, QVariantMap properties)
{
    OverlayHost *host = OverlayHost::forContext(context.data());
    if (!host || !host->window())
        return;
    const bool sheet = ScreenSize::shouldUseBottomSheet(host->window()->width(), host->window()->height());
    properties.insert(QStringLiteral("isSheet"), sheet);
    if (sheet) {
        QCoro::connect(AppBottomSheet::show(context, timeTagDetailsContentUrl(), properties), host, [](const OverlayHost::Result &) {});
        return;
    }
    CustomDialogOptions options;
    options.maxWidth = 420;
    QCoro::connect(AppDialog::showCustom(context, timeTagDetailsContentUrl(), properties, options), host,
                   [](const OverlayHost::Result &) {});
}

} // namespace

std::optional<TimeTagDetails::Moment> TimeTagDetails::moment(qint64 seconds, const QString &style, const AppLocalizations &l10n)
{
    const std::optional<QDateTime> instant = AppDateTime::tryFromUnixSeconds(seconds);
    if (!instant || !instant->isValid())
        return std::nullopt;
    Moment m;
    m.local = AppDateTime::formatDateTime(*instant, l10n);
    m.relative = AppDateTime::formatRelative(*instant, l10n);
    m.utc = AppDateTime::formatDateTimeInUtc(*instant, l10n) + QStringLiteral(" UTC");
    m.tag = QStringLiteral("<t:") + QString::number(seconds) + u':' + style + u'>';
    return m;
}

TimeTagDetails::Daily TimeTagDetails::daily(const QString &timeText, const QString &style, const AppLocalizations &l10n)
{
    const QStringList parts = timeText.trimmed().split(u':');
    const qint64 hour = timeTagPart(parts, 0).value_or(0);
    const qint64 minute = timeTagPart(parts, 1).value_or(0);
    const std::optional<qint64> second = timeTagPart(parts, 2);

    Daily d;
    d.time = AppDateTime::formatTimeOfDay(hour, minute, second, l10n);
    d.type = AppDateTime::formatTimeAt(hour, minute, l10n) + QStringLiteral(" (") + l10n.recurringDailyTime() + u')';

    // Today at that wall-clock time (hours past 23 run into the next days), else tomorrow.
    const qint64 total = std::max<qint64>(0, std::min<qint64>(hour * 3600 + minute * 60 + second.value_or(0), 1000LL * 86400));
    const QDateTime now = AppClock::nowUtc();
    const QDate today = AppClock::toLocal(now).date();
    const auto at = [total](QDate day) {
        return AppClock::localDateTime(day.addDays(total / 86400), QTime::fromMSecsSinceStartOfDay(int(total % 86400) * 1000));
    };
    QDateTime next = at(today);
    if (now > next)
        next = at(today.addDays(1));
    d.next = AppDateTime::formatDateTime(next, l10n) + QStringLiteral(" (") + AppDateTime::formatRelative(next, l10n) + u')';
    d.tag = style.toLower() == QLatin1StringView("r") ? QStringLiteral("<t:") + timeText + QStringLiteral(":R>")
                                                     : QStringLiteral("<t:") + timeText + u'>';
    return d;
}

void TimeTagDetails::showTimestamp(QPointer<QObject> context, qint64 seconds, const QString &style)
{
    const std::optional<Moment> m = moment(seconds, style);
    if (!m)
        return;
    timeTagOpen(context, {{QStringLiteral("daily"), false},
                          {QStringLiteral("localText"), m->local},
                          {QStringLiteral("relativeText"), m->relative},
                          {QStringLiteral("utcText"), m->utc},
                          {QStringLiteral("tag"), m->tag}});
}

void TimeTagDetails::showDailyTime(QPointer<QObject> context, const QString &timeText, const QString &style)
{
    const Daily d = daily(timeText, style);
    timeTagOpen(context, {{QStringLiteral("daily"), true},
                          {QStringLiteral("localText"), d.time},
                          {QStringLiteral("typeText"), d.type},
                          {QStringLiteral("nextText"), d.next},
                          {QStringLiteral("tag"), d.tag}});
}

void TimeTagDetails::copyTag(QQuickItem *context, const QString &tag) const
{
    AppHaptics::selection();
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(tag);
    AppToast::success(context ? context->window() : nullptr, AppLocalizations::current().timestampTagCopied());
}
