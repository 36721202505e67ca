#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QVariant>
#include <memory>

// The text scale the user chose for the whole desktop (accessibility "larger text"), on top of
// the display scaling Qt already applies. On Linux the desktop portal's
// "org.gnome.desktop.interface" "text-scaling-factor", on Windows the "TextScaleFactor" registry
// value (percent); 1.0 where the platform cannot tell. Tests install a FixedPlatformTextScale.
class KORVEL_APP_EXPORT PlatformTextScale : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    double factor() const { return m_factor; }

    // The process's source, made on first use, unless a test installed another.
    static PlatformTextScale &current();
    // nullptr restores the platform's own source.
    static void setOverride(PlatformTextScale *source);

    // A platform's stored value as a factor: a number (or numeric text) within 0.5 to 3.0;
    // anything else, a missing value included, reads as 1.0. `percent` for Windows' 100..225.
    static double factorFromSetting(const QVariant &value, bool percent = false);

signals:
    void changed();

protected:
    void setFactor(double factor);

private:
    double m_factor = 1.0;
};

// A text scale the caller sets, for tests and for platforms that cannot tell.
class KORVEL_APP_EXPORT FixedPlatformTextScale final : public PlatformTextScale {
    Q_OBJECT
public:
    explicit FixedPlatformTextScale(double factor = 1.0, QObject *parent = nullptr) : PlatformTextScale(parent) { setFactor(factor); }
    void set(double factor) { setFactor(factor); }
};

// Makes the platform's own source: the portal on Linux, the registry on Windows.
KORVEL_APP_EXPORT std::unique_ptr<PlatformTextScale> makeSystemPlatformTextScale();
