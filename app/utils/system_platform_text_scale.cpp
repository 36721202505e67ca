#include "utils/platform_text_scale.h"

#ifdef Q_OS_WIN
#include <QGuiApplication>
#include <QSettings>

namespace {

// Windows keeps "Make text bigger" in the user's registry; it is re-read when the application
// becomes active again, which is when a change made in the system settings can matter.
class RegistryPlatformTextScale final : public PlatformTextScale {
public:
    RegistryPlatformTextScale()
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
        const QSettings accessibility(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Accessibility"),
                                      QSettings::NativeFormat);
        setFactor(factorFromSetting(accessibility.value(QStringLiteral("TextScaleFactor"), 100), true));
    }
};

} // namespace

std::unique_ptr<PlatformTextScale> makeSystemPlatformTextScale()
{
    return std::make_unique<RegistryPlatformTextScale>();
}

#else
#include "utils/portal_platform_text_scale.h"

std::unique_ptr<PlatformTextScale> makeSystemPlatformTextScale()
{
    return std::make_unique<PortalPlatformTextScale>();
}
#endif
