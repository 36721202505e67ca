#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <memory>

// Whether the operating system asks for a dark or a light appearance (Qt 6.4 cannot tell).
// On Linux the desktop portal's "color-scheme" setting over D-Bus, on Windows the
// "AppsUseLightTheme" registry value; tests install a FixedPlatformBrightness. The answer starts
// as light and changes (with changed()) once the platform has answered.
class KORVEL_APP_EXPORT PlatformBrightness : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isDark() const { return m_dark; }

    // The process's source, made on first use, unless a test installed another.
    static PlatformBrightness &current();
    // nullptr restores the platform's own source.
    static void setOverride(PlatformBrightness *source);

signals:
    void changed();

protected:
    void setDark(bool dark);

private:
    bool m_dark = false;
};

// A brightness the caller sets, for tests and for platforms that cannot tell.
class KORVEL_APP_EXPORT FixedPlatformBrightness final : public PlatformBrightness {
    Q_OBJECT
public:
    explicit FixedPlatformBrightness(bool dark = false, QObject *parent = nullptr) : PlatformBrightness(parent) { setDark(dark); }
    void set(bool dark) { setDark(dark); }
};

// Makes the platform's own source: the portal on Linux, the registry on Windows.
KORVEL_APP_EXPORT std::unique_ptr<PlatformBrightness> makeSystemPlatformBrightness();
