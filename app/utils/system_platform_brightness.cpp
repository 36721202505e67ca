#include "utils/platform_brightness.h"

#ifdef Q_OS_WIN
#include <QSettings>
#include <QGuiApplication>

namespace {

// Windows keeps the choice in the user's registry; it is re-read when the application becomes
// active again, which is when a change made in the system settings can matter.
class RegistryPlatformBrightness final : public PlatformBrightness {
public:
    RegistryPlatformBrightness()
    {
        read();
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                read();
        });
    }

private:
    void read()
    {
        const QSettings personalize(
            QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
            QSettings::NativeFormat);
        setDark(personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0);
    }
};

} // namespace

std::unique_ptr<PlatformBrightness> makeSystemPlatformBrightness()
{
    return std::make_unique<RegistryPlatformBrightness>();
}

#else
#include "utils/portal_platform_brightness.h"

std::unique_ptr<PlatformBrightness> makeSystemPlatformBrightness()
{
    return std::make_unique<PortalPlatformBrightness>();
}
#endif
