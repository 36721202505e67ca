#include "views/layout/shell_quick_settings.h"

#include "config/app_haptics.h"
#include "config/theme_type.h"
#include "l10n/app_localizations.h"
#include "providers/app_text_scale_preset.h"
#include "providers/auth_provider.h"
#include "providers/theme_provider.h"
#include "providers/theme_provider_scope.h"
#include "views/academy/status_picker_helper.h"
#include "views/common/toast.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
constexpr int kQuickToastMs = 3000;

QString scaleToast(AppTextScalePreset preset)
{
    const AppLocalizations l10n = AppLocalizations::current();
    return l10n.textScaleChangedToast(textScaleLocalizedLabel(preset, l10n), textScalePercentage(preset));
}
} // namespace

ShellQuickSettings::ShellQuickSettings(QObject *parent) : QObject(parent) {}

ShellQuickSettings::ShellQuickSettings(ThemeProvider *themes, Toast toast, QObject *parent)
    : QObject(parent), m_themes(themes), m_toast(std::move(toast))
{
}

void ShellQuickSettings::setAuthProvider(AuthProvider *auth)
{
    if (m_auth == auth)
        return;
    m_auth = auth;
    emit inputsChanged();
}

ThemeProvider *ShellQuickSettings::themes() const
{
    return m_themes ? m_themes.data() : ThemeProviderScope::instance().store();
}

void ShellQuickSettings::toast(const QString &message) const
{
    if (m_toast) {
        m_toast(message, ToastType::info, kQuickToastMs);
        return;
    }
    const auto *item = qobject_cast<const QQuickItem *>(parent());
    AppToast::info(item ? item->window() : nullptr, message, kQuickToastMs);
}

void ShellQuickSettings::stepTextScale(int delta) { stepTextScaleTask(delta); }
void ShellQuickSettings::resetTextScale() { resetTextScaleTask(); }
void ShellQuickSettings::toggleQuickTheme() { toggleQuickThemeTask(); }

QCoro::Task<void> ShellQuickSettings::stepTextScaleTask(int delta)
{
    QPointer<ShellQuickSettings> self(this);
    QPointer<ThemeProvider> store(themes());
    if (!store)
        co_return;
    const std::optional<AppTextScalePreset> changed = co_await store->stepTextScale(delta);
    if (!self || !changed)
        co_return;
    AppHaptics::selection();
    toast(scaleToast(*changed));
}

QCoro::Task<void> ShellQuickSettings::resetTextScaleTask()
{
    QPointer<ShellQuickSettings> self(this);
    QPointer<ThemeProvider> store(themes());
    if (!store || store->textScalePreset() == AppTextScalePreset::standard)
        co_return;
    co_await store->setTextScalePreset(AppTextScalePreset::standard);
    if (!self)
        co_return;
    AppHaptics::selection();
    toast(scaleToast(AppTextScalePreset::standard));
}

QCoro::Task<void> ShellQuickSettings::toggleQuickThemeTask()
{
    QPointer<ShellQuickSettings> self(this);
    QPointer<ThemeProvider> store(themes());
    if (!store)
        co_return;
    AppHaptics::selection();
    const ThemeType next = co_await store->toggleBrightness(true);
    if (!self)
        co_return;
    if (m_auth)
        m_auth->updateCurrentUserTheme(themeTypeName(next));
    toast(AppLocalizations::current().themeSwitchedToast(StatusPickerHelper::themeDisplayName(themeTypeName(next))));
}
