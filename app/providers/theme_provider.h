#pragma once

#include "config/app_colors.h"
#include "config/theme_type.h"
#include "korvel_app_export.h"
#include "providers/app_text_scale_preset.h"
#include "utils/deferred.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class AppTimer;
class PlatformBrightness;
class PreferenceStore;

// The look of the client: the current theme, the user's dark and light pair, whether the theme
// follows the platform's brightness, and the text size. Loaded from the preferences at start,
// every change saved back (all five keys together, in the order of the changes) and the chosen
// theme sent to the account (only while it is still the current theme when its turn comes). A
// change the user makes before the first load finishes wins over the loaded values.
// Drives the Theme singleton, so every view recolours at once.
class KORVEL_APP_EXPORT ThemeProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The start-up makes the theme store")
    Q_PROPERTY(QString theme READ themeName NOTIFY changed)
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)
    Q_PROPERTY(QString preferredDarkTheme READ preferredDarkThemeName NOTIFY changed)
    Q_PROPERTY(QString preferredLightTheme READ preferredLightThemeName NOTIFY changed)
    Q_PROPERTY(bool followSystemTheme READ followSystemTheme NOTIFY changed)
    Q_PROPERTY(QString textScalePreset READ textScalePresetText NOTIFY changed)
    Q_PROPERTY(bool hasStoredChoice READ hasStoredChoice NOTIFY changed)

public:
    static constexpr int initLimitMs = 800;
    static constexpr int openLimitMs = 600;
    static inline const QString themeKey = QStringLiteral("app_theme_preference");
    static inline const QString darkKey = QStringLiteral("app_preferred_dark_theme");
    static inline const QString lightKey = QStringLiteral("app_preferred_light_theme");
    static inline const QString followKey = QStringLiteral("app_follow_system_theme");
    static inline const QString presetKey = QStringLiteral("app_text_scale_preset");

    struct Dependencies {
        std::shared_ptr<PreferenceStore> preferences; // none: PreferenceStore::shared()
        PlatformBrightness *brightness = nullptr;     // nullptr: PlatformBrightness::current()
        AppTimer *timer = nullptr;                    // nullptr: AppTimer::current()
        // Sends a profile update; none: PATCH /api/v1/users/@me through the REST client.
        std::function<QCoro::Task<void>(QJsonObject)> sendProfile;
    };

    explicit ThemeProvider(QObject *parent = nullptr);
    explicit ThemeProvider(Dependencies dependencies, QObject *parent = nullptr);
    ~ThemeProvider() override;

    ThemeType theme() const { return m_theme; }
    QString themeName() const { return themeTypeName(m_theme); }
    bool isDark() const { return themeTypeIsDark(m_theme); }
    ThemeType preferredDarkTheme() const { return m_preferredDark; }
    ThemeType preferredLightTheme() const { return m_preferredLight; }
    QString preferredDarkThemeName() const { return themeTypeName(m_preferredDark); }
    QString preferredLightThemeName() const { return themeTypeName(m_preferredLight); }
    bool followSystemTheme() const { return m_followSystem; }
    AppTextScalePreset textScalePreset() const { return m_preset; }
    QString textScalePresetText() const { return textScalePresetName(m_preset); }
    bool hasStoredChoice() const { return m_hasStoredChoice; }
    quint64 changeGeneration() const { return m_changeGeneration; }
    bool isDisposed() const { return m_disposed; }

    // The theme of the one store (the Theme singleton's) and its palette, for code without a view.
    static ThemeType activeTheme();
    static const AppColors &currentColors();

    // Waits for the first load at most initLimitMs; a load that takes longer goes on.
    QCoro::Task<void> init();
    // Resolved when the first load has applied its values or given up.
    Deferred<bool> initialLoad() const { return m_initialLoad; }

    QCoro::Task<void> setTheme(ThemeType theme, bool syncToServer, bool keepSystemFollow = false);
    QCoro::Task<ThemeType> toggleBrightness(bool syncToServer);
    QCoro::Task<ThemeType> setFollowSystemTheme(bool follow);
    // While following the platform: the pair theme for its brightness; none when nothing changed.
    std::optional<ThemeType> syncWithPlatformBrightness(bool platformDark, bool syncToServer);
    ThemeType resolvedPairTheme(bool dark) const { return dark ? m_preferredDark : m_preferredLight; }
    QCoro::Task<void> setTextScalePreset(AppTextScalePreset preset);
    QCoro::Task<std::optional<AppTextScalePreset>> stepTextScale(int step);
    void dispose();

    // Resolved when every save and server update queued so far has run.
    Deferred<bool> saveQueue() const { return m_saveTail; }
    Deferred<bool> syncQueue() const { return m_syncTail; }

    // For views: the same operations by name, not awaited.
    Q_INVOKABLE void chooseTheme(const QString &name, bool syncToServer);
    Q_INVOKABLE void toggle(bool syncToServer) { toggleBrightness(syncToServer); }
    Q_INVOKABLE void chooseFollowSystem(bool follow) { setFollowSystemTheme(follow); }
    Q_INVOKABLE void chooseTextScale(const QString &preset);
    Q_INVOKABLE void step(int by) { stepTextScale(by); }

signals:
    void changed();

private:
    struct Snapshot {
        QString theme, dark, light, preset;
        bool follow = false;
    };

    QCoro::Task<void> load();
    void applyTheme(ThemeType theme);
    Snapshot snapshot() const;
    QCoro::Task<void> queueSave();
    void queueServerUpdate(ThemeType theme);
    QCoro::Task<void> runServerUpdate(Deferred<bool> previous, Deferred<bool> done, ThemeType theme);
    bool platformDark() const;
    void notify();

    std::shared_ptr<PreferenceStore> m_preferences;
    PlatformBrightness *m_brightness;
    AppTimer *m_timer;
    std::function<QCoro::Task<void>(QJsonObject)> m_sendProfile;

    ThemeType m_theme = ThemeType::emeraldDark;
    ThemeType m_preferredDark = ThemeType::emeraldDark;
    ThemeType m_preferredLight = ThemeType::sageLight;
    bool m_followSystem = false;
    AppTextScalePreset m_preset = AppTextScalePreset::standard;
    bool m_hasStoredChoice = false;
    quint64 m_changeGeneration = 0;
    bool m_disposed = false;
    Deferred<bool> m_initialLoad;
    Deferred<bool> m_saveTail;
    Deferred<bool> m_syncTail;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
