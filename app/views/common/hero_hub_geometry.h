#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The numbers of a hero hub's opening and closing: the card's place, the barrier and hub fades
// by route value t, the flight element's look by flight progress, the arc its rectangle travels,
// the arrival reveal, and the cross-fade of the general flight element. Pure functions; the
// QML views bind to them.
class HeroHubGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(int revealMs READ revealMs CONSTANT)
public:
    static constexpr int kSheetOpenMs = 330;
    static constexpr int kSheetCloseMs = 250;
    static constexpr int kCardOpenMs = 320;
    static constexpr int kCardCloseMs = 235;
    static constexpr int kRevealMs = 130;
    static constexpr double kCardRadius = 16;
    static constexpr double kLauncherRadius = 12;

    explicit HeroHubGeometry(QObject *parent = nullptr) : QObject(parent) {}

    double cardRadius() const { return kCardRadius; }
    int revealMs() const { return kRevealMs; }
    // The route's lengths by form, before the motion policy.
    Q_INVOKABLE static int openMs(bool sheet) { return sheet ? kSheetOpenMs : kCardOpenMs; }
    Q_INVOKABLE static int closeMs(bool sheet) { return sheet ? kSheetCloseMs : kCardCloseMs; }

    // "academy_hub_<id>_<section>"; the id comes as text (64-bit ids do not survive JavaScript
    // numbers) and must be a whole number, the section "events" or "groups"; else empty.
    Q_INVOKABLE static QString academyHubHeroTag(const QString &academyId, const QString &section);
    static QString academyHubHeroTag(qint64 academyId, const QString &section);

    // The card form's card in a window of `screen` with a keyboard `keyboard` high: 24 px from
    // every edge, at most 820 by 780 (and 88 % of the height), centred above the keyboard.
    Q_INVOKABLE static QSizeF cardSize(QSizeF screen, double keyboard);
    Q_INVOKABLE static QRectF cardRect(QSizeF screen, double keyboard);

    // Share of the barrier colour at route value t.
    Q_INVOKABLE static double barrierAmount(double t, bool opening);
    Q_INVOKABLE static double hubOpacity(double t, bool opening);
    // The flight's progress along its path at route value t.
    Q_INVOKABLE static double flightProgress(double t);
    // A rectangle travelling from `from` to `to` with its leading corners on circular arcs.
    Q_INVOKABLE static QRectF arcRect(QRectF from, QRectF to, double progress);
    static QPointF arcPoint(QPointF from, QPointF to, double progress);

    // The hub's flight element at flight progress v: shaped progress `b`, `fill` (share of the hub
    // colour over the launcher's), `radius`, `shadowOpacity` (0 when none), `shadowBlur`,
    // `shadowOffset`, `iconScale`, `iconRaise`, `iconOpacity` (0 when left out), `headerOpacity`.
    struct Flight {
        double b = 0;
        double fill = 0;
        double radius = kLauncherRadius;
        double shadowOpacity = 0;
        double shadowBlur = 4;
        double shadowOffset = 1;
        double iconScale = 1;
        double iconRaise = 0;
        double iconOpacity = 1;
        double headerOpacity = 0;
    };
    static Flight hubFlight(double v, bool opening, bool sheet, bool light);
    Q_INVOKABLE static QVariantMap hubFlightValues(double v, bool opening, bool sheet, bool light);

    // Arrival reveal at its animation value a.
    Q_INVOKABLE static double revealOpacity(double a);
    // Downward shift as a share of the content's height.
    Q_INVOKABLE static double revealSlide(double a);

    // The general flight element: eased progress of the flight at `progress`, and its corner
    // radius (0 once at most 0.01: no clipping).
    Q_INVOKABLE static double shuttleProgress(double progress, bool reverse);
    Q_INVOKABLE static double shuttleRadius(double eased);

    static double easeOutCubic(double t);
};
