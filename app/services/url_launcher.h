#pragma once

#include "korvel_app_export.h"

#include <QUrl>

// Opens an address outside the client (the system browser for web addresses). Sign-in reaches
// the browser only through this, so tests can put their own browser in its place.
class KORVEL_APP_EXPORT UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    virtual bool canLaunch(const QUrl &url) const = 0;
    // True when the address was handed over; what happens after that is the browser's.
    virtual bool launch(const QUrl &url) = 0;

    // The system launcher, unless a test installed another.
    static UrlLauncher &current();
    // nullptr restores the system launcher.
    static void setOverride(UrlLauncher *launcher);
};

// QDesktopServices: the user's default handler of the scheme.
class KORVEL_APP_EXPORT SystemUrlLauncher final : public UrlLauncher {
public:
    bool canLaunch(const QUrl &url) const override;
    bool launch(const QUrl &url) override;
};
