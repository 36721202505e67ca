#pragma once

#include "views/common/status_dot_blend.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

// The presence dot: a disc in the status colour with the status glyph cut into it. Ringed, it
// sits in a ring of the colour behind it and blends between statuses over 150 ms (0 ms under
// reduced motion); plain, it is drawn at once.
class StatusDotItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY changed)
    Q_PROPERTY(bool ringed READ ringed WRITE setRinged NOTIFY changed)
    // Invalid (the default) picks the palette's colour: the panel background (ringed) or the
    // raised surface (plain).
    Q_PROPERTY(QColor ringColor READ ringColor WRITE setRingColor NOTIFY changed)
    Q_PROPERTY(double ringWidth READ ringWidth WRITE setRingWidth NOTIFY changed)
    Q_PROPERTY(QString normalizedStatus READ normalizedStatus NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

public:
    explicit StatusDotItem(QQuickItem *parent = nullptr);

    QString status() const { return m_status; }
    void setStatus(const QString &status);
    bool ringed() const { return m_ringed; }
    void setRinged(bool ringed);
    QColor ringColor() const { return m_ringColor; }
    void setRingColor(const QColor &color);
    double ringWidth() const { return m_ringWidth; }
    void setRingWidth(double width);
    QString normalizedStatus() const;
    double progress() const;

    // Ends a running blend at its targets: for a host that gives a new dot its first status
    // after creating it, where there was nothing on screen to blend from.
    void settle();

    // What is on screen now, for tests and neighbours.
    Q_INVOKABLE QColor currentDotColor() const;
    Q_INVOKABLE QColor currentRingColor() const;

    void paint(QPainter *painter) override;

signals:
    void changed();
    void progressChanged();

protected:
    void componentComplete() override;

private:
    void syncTargets();
    // Paints the dot as it is at blend progress `t`.
    void paintAt(QPainter *painter, double t) const;
    void drawGlyph(QPainter *painter, const QString &status, double opacity, double inner, double outer, const QColor &color,
                   const QColor &barColor) const;

    QString m_status = QStringLiteral("offline");
    bool m_ringed = false;
    QColor m_ringColor;
    double m_ringWidth = 2.0;
    StatusDotBlend m_blend;
    QVariantAnimation m_animation;
    bool m_animationUsed = false;
};
