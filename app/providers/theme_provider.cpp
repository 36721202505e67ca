#include "providers/theme_provider.h"

#include "config/app_theme.h"
#include "config/theme.h"
#include "services/api_client.h"
#include "utils/limited_wait.h"
#include "utils/platform_brightness.h"
#include "utils/preference_store.h"

#include <QDebug>

namespace {

void themeStoreLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[ThemeProvider] ") + line;
}

// A theme's name, or "ThemeType." followed by it; anything else is none.
std::optional<ThemeType> storedThemeType(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    QString name = value.toString();
    if (name.startsWith(QStringLiteral("ThemeType.")))
        name = name.mid(10);
    return themeTypeFromName(name);
}

QCoro::Task<void> patchProfile(QJsonObject body)
{
    const QString path = QStringLiteral("/api/v1/users/@me");
    co_await ApiClient::patch(path, body);
}

bool themeStoreGone(const std::weak_ptr<bool> &alive)
{
    return alive.expired();
}

struct ThemeLoadResult {
    QString error;
    std::optional<ThemeType> theme, dark, light;
    std::optional<AppTextScalePreset> preset;
    bool follow = false;
};

} // namespace

ThemeProvider::ThemeProvider(QObject *parent) : ThemeProvider(Dependencies{}, parent) {}

ThemeProvider::ThemeProvider(Dependencies dependencies, QObject *parent)
    : QObject(parent),
      m_preferences(dependencies.preferences ? std::move(dependencies.preferences) : PreferenceStore::shared()),
      m_brightness(dependencies.brightness ? dependencies.brightness : &PlatformBrightness::current()),
      m_timer(dependencies.timer ? dependencies.timer : &AppTimer::current()),
      m_sendProfile(dependencies.sendProfile ? std::move(dependencies.sendProfile) : patchProfile)
{
    m_saveTail.resolve(true);
    m_syncTail.resolve(true);
    Theme::instance().setType(m_theme);
    m_initialLoad = shareTask(load());
}

ThemeProvider::~ThemeProvider()
{
    dispose();
}

ThemeType ThemeProvider::activeTheme()
{
    return Theme::instance().type();
}

const AppColors &ThemeProvider::currentColors()
{
    return AppTheme::getColors(activeTheme());
}

bool ThemeProvider::platformDark() const
{
    return m_brightness->isDark();
}

void ThemeProvider::notify()
{
    if (!m_disposed)
        emit changed();
}

void ThemeProvider::applyTheme(ThemeType theme)
{
    m_theme = theme;
    Theme::instance().setType(theme);
}

QCoro::Task<void> ThemeProvider::init()
{
    const std::optional<bool> loaded = co_await waitWithin(m_initialLoad, initLimitMs, *m_timer);
    if (!loaded)
        themeStoreLog(QStringLiteral("init timeout/error: the saved theme was not read within %1 ms").arg(initLimitMs));
}

QCoro::Task<void> ThemeProvider::load()
{
    const std::weak_ptr<bool> alive = m_alive;
    const quint64 generation = m_changeGeneration;
    const std::shared_ptr<PreferenceStore> preferences = m_preferences;
    AppTimer *timer = m_timer;

    ThemeLoadResult read;
    const std::optional<QString> opened = co_await waitWithin(shareTask(preferences->open()), openLimitMs, *timer);
    if (!opened) {
        read.error = QStringLiteral("the preferences did not open within %1 ms").arg(openLimitMs);
    } else if (!opened->isEmpty()) {
        read.error = *opened;
    } else {
        read.theme = storedThemeType(preferences->value(themeKey));
        read.dark = storedThemeType(preferences->value(darkKey));
        if (read.dark && !themeTypeIsDark(*read.dark))
            read.dark.reset();
        read.light = storedThemeType(preferences->value(lightKey));
        if (read.light && !themeTypeIsLight(*read.light))
            read.light.reset();
        const QVariant follow = preferences->value(followKey);
        read.follow = follow.typeId() == QMetaType::Bool ? follow.toBool()
                                                         : follow.toString() == QStringLiteral("true");
        const QVariant preset = preferences->value(presetKey);
        if (preset.typeId() == QMetaType::QString)
            read.preset = textScalePresetFromName(preset.toString());
    }
    if (themeStoreGone(alive))
        co_return;
    if (!read.error.isEmpty()) {
        themeStoreLog(QStringLiteral("Error loading theme: ") + read.error);
        co_return;
    }
    // A change the user made meanwhile wins over what was stored.
    if (m_disposed || generation != m_changeGeneration)
        co_return;

    if (read.dark)
        m_preferredDark = *read.dark;
    if (read.light)
        m_preferredLight = *read.light;
    if (read.preset)
        m_preset = *read.preset;
    m_followSystem = read.follow;
    ThemeType theme = m_theme;
    if (read.theme) {
        m_hasStoredChoice = true;
        if (themeTypeIsDark(*read.theme) && !read.dark)
            m_preferredDark = *read.theme;
        if (themeTypeIsLight(*read.theme) && !read.light)
            m_preferredLight = *read.theme;
        theme = *read.theme;
    }
    if (m_followSystem)
        theme = platformDark() ? m_preferredDark : m_preferredLight;
    applyTheme(theme);
    notify();
}

QCoro::Task<void> ThemeProvider::setTheme(ThemeType theme, bool syncToServer, bool keepSystemFollow)
{
    if (m_disposed)
        co_return;
    const std::weak_ptr<bool> alive = m_alive;
    ++m_changeGeneration;
    const ThemeType before = m_theme;
    const ThemeType darkBefore = m_preferredDark;
    const ThemeType lightBefore = m_preferredLight;
    const bool followBefore = m_followSystem;
    const bool firstChoice = !m_hasStoredChoice;
    m_hasStoredChoice = true;
    if (themeTypeIsDark(theme))
        m_preferredDark = theme;
    else
        m_preferredLight = theme;
    if (m_followSystem && !keepSystemFollow && platformDark() != themeTypeIsDark(theme))
        m_followSystem = false;
    applyTheme(theme);
    if (theme != before || m_preferredDark != darkBefore || m_preferredLight != lightBefore || m_followSystem != followBefore
        || firstChoice)
        notify();
    co_await queueSave();
    if (themeStoreGone(alive))
        co_return;
    if (syncToServer)
        queueServerUpdate(theme);
}

QCoro::Task<ThemeType> ThemeProvider::toggleBrightness(bool syncToServer)
{
    const ThemeType next = resolvedPairTheme(!isDark());
    co_await setTheme(next, syncToServer);
    co_return ThemeType(next);
}

QCoro::Task<ThemeType> ThemeProvider::setFollowSystemTheme(bool follow)
{
    if (m_disposed)
        co_return ThemeType(m_theme);
    const std::weak_ptr<bool> alive = m_alive;
    ++m_changeGeneration;
    const bool followBefore = m_followSystem;
    const ThemeType before = m_theme;
    m_followSystem = follow;
    m_hasStoredChoice = true;
    if (follow)
        applyTheme(resolvedPairTheme(platformDark()));
    const bool themeChanged = m_theme != before;
    if (themeChanged || followBefore != follow)
        notify();
    co_await queueSave();
    if (themeStoreGone(alive))
        co_return ThemeType::emeraldDark;
    if (themeChanged)
        queueServerUpdate(m_theme);
    co_return ThemeType(m_theme);
}

std::optional<ThemeType> ThemeProvider::syncWithPlatformBrightness(bool platformIsDark, bool syncToServer)
{
    if (!m_followSystem || m_disposed)
        return std::nullopt;
    const ThemeType next = resolvedPairTheme(platformIsDark);
    if (next == m_theme)
        return std::nullopt;
    ++m_changeGeneration;
    applyTheme(next);
    notify();
    queueSave();
    if (syncToServer)
        queueServerUpdate(next);
    return next;
}

QCoro::Task<void> ThemeProvider::setTextScalePreset(AppTextScalePreset preset)
{
    if (m_disposed || preset == m_preset)
        co_return;
    ++m_changeGeneration;
    m_preset = preset;
    notify();
    co_await queueSave();
}

QCoro::Task<std::optional<AppTextScalePreset>> ThemeProvider::stepTextScale(int step)
{
    const AppTextScalePreset next = steppedTextScalePreset(m_preset, step);
    if (next == m_preset || m_disposed)
        co_return std::nullopt;
    co_await setTextScalePreset(next);
    co_return std::optional<AppTextScalePreset>(next);
}

void ThemeProvider::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
}

void ThemeProvider::chooseTheme(const QString &name, bool syncToServer)
{
    if (const std::optional<ThemeType> theme = themeTypeFromName(name))
        setTheme(*theme, syncToServer);
}

void ThemeProvider::chooseTextScale(const QString &preset)
{
    if (const std::optional<AppTextScalePreset> value = textScalePresetFromName(preset))
        setTextScalePreset(*value);
}

ThemeProvider::Snapshot ThemeProvider::snapshot() const
{
    return Snapshot{themeTypeName(m_theme), themeTypeName(m_preferredDark), themeTypeName(m_preferredLight),
                    textScalePresetName(m_preset), m_followSystem};
}

QCoro::Task<void> ThemeProvider::queueSave()
{
    const Snapshot values = snapshot();
    const Deferred<bool> previous = m_saveTail;
    const Deferred<bool> done;
    m_saveTail = done;
    auto run = [](Deferred<bool> previous, Deferred<bool> done, std::shared_ptr<PreferenceStore> preferences,
                  Snapshot values) -> QCoro::Task<void> {
        co_await previous;
        QString error = co_await preferences->open();
        if (error.isEmpty()) {
            const QVariantMap written{
                {themeKey, values.theme}, {darkKey, values.dark}, {lightKey, values.light},
                {followKey, values.follow}, {presetKey, values.preset}};
            error = co_await preferences->write(written);
        }
        if (!error.isEmpty())
            themeStoreLog(QStringLiteral("Error saving theme: ") + error);
        done.resolve(true);
    };
    run(previous, done, m_preferences, values);
    co_await done;
}

void ThemeProvider::queueServerUpdate(ThemeType theme)
{
    const Deferred<bool> previous = m_syncTail;
    const Deferred<bool> done;
    m_syncTail = done;
    runServerUpdate(previous, done, theme);
}

QCoro::Task<void> ThemeProvider::runServerUpdate(Deferred<bool> previous, Deferred<bool> done, ThemeType theme)
{
    const std::weak_ptr<bool> alive = m_alive;
    co_await previous;
    // A later choice replaced this one: only the current theme goes to the account.
    if (themeStoreGone(alive) || m_disposed || theme != m_theme) {
        done.resolve(true);
        co_return;
    }
    const std::function<QCoro::Task<void>(QJsonObject)> send = m_sendProfile;
    const QJsonObject body{{QStringLiteral("theme"), themeTypeName(theme)}};
    try {
        co_await send(body);
    } catch (const std::exception &e) {
        themeStoreLog(QStringLiteral("Error syncing theme: ") + QString::fromUtf8(e.what()));
    }
    done.resolve(true);
}
