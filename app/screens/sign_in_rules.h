#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The decisions of the splash and sign-in screens that depend on the window, the language and
// the session store, so views only bind to them.
class KORVEL_APP_EXPORT SignInRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Layout { Card, Column, TwoColumns };
    Q_ENUM(Layout)
    enum LegalLink { Terms, Privacy };
    Q_ENUM(LegalLink)

    explicit SignInRules(QObject *parent = nullptr) : QObject(parent) {}

    // Two columns on a short mobile-class window with room for them, one column on other
    // mobile-class windows, the card elsewhere.
    Q_INVOKABLE static Layout layoutFor(bool mobile, double availableWidth, double windowHeight);
    // Side margins of the mobile layouts.
    Q_INVOKABLE static double sideMargin(double width) { return width < 360 ? 20 : 24; }
    // The powered-by footer needs a window at least 540 high.
    Q_INVOKABLE static bool showsPoweredByFooter(double windowHeight) { return windowHeight >= 540; }
    // Width of the prompt between the two lines of the divider.
    Q_INVOKABLE static double dividerLabelWidth(double availableWidth);
    // The Demra mark of the powered-by line: 14.5 scaled by the text scale, up to 19.
    Q_INVOKABLE static double poweredByMarkSize(double textScale);
    // The splash's mark in its footer: 15 scaled, up to 20.
    Q_INVOKABLE static double splashFooterMarkSize(double textScale);
    Q_INVOKABLE static bool splashIsCompact(double windowHeight) { return windowHeight < 450; }
    Q_INVOKABLE static bool splashShowsFooter(double windowHeight) { return windowHeight >= 360; }
    // Uzbek puts the verb after the name ("Demra ishlab chiqqan").
    Q_INVOKABLE static bool isPoweredByTrailing(const QString &languageCode);

    // The identity of the status notice: "offline_true" (server down), "offline_false"
    // (no network), "error_" and the error, or "status_none". Unreachable hides an error.
    Q_INVOKABLE static QString noticeIdentity(bool unreachable, bool serverDown, const QString &error);
    // Waiting state: the provider shown for the running sign-in ("google", else "demra").
    Q_INVOKABLE static QString waitingProvider(const QString &providerInProgress);

    // The legal page on the public web site; empty unless the origin is an http or https
    // address with a host.
    Q_INVOKABLE static QUrl legalUrl(LegalLink link);
    static QUrl legalUrl(LegalLink link, const QUrl &origin);
    // Opens the page through the URL launcher; false when there is no safe address or the
    // launcher refused it.
    Q_INVOKABLE static bool openLegalLink(LegalLink link);
};
