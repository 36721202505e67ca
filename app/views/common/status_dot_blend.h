#pragma once

#include <QColor>
#include <QString>

// The ringed status dot's change from one status to the next: which colours are on screen at a
// progress t, and how the old and new glyphs fade. A change arriving mid-way starts from the
// colours on screen, so an interrupted change continues smoothly.
class StatusDotBlend {
public:
    struct Glyph {
        QString status;
        double opacity = 1.0;
    };

    // Takes the new targets. `progress` is where the running change stands (1 when none runs).
    // Returns true when a change must start from progress 0 (animated), false when nothing
    // changed or the switch was immediate.
    bool sync(const QString &status, const QColor &dot, const QColor &ring, bool animate, double progress);

    QColor dotAt(double t) const;
    QColor ringAt(double t) const;
    // The glyphs to draw at raw progress t, old one first.
    QList<Glyph> glyphsAt(double t) const;

    // The cubic (0.2, 0.8, 0.2, 1.0) the colours follow.
    static double ease(double t);
    static QColor blend(const QColor &a, const QColor &b, double e);

    QString fromStatus() const { return m_fromStatus; }
    QString toStatus() const { return m_toStatus; }

private:
    bool m_initialised = false;
    QString m_fromStatus = QStringLiteral("offline");
    QString m_toStatus = QStringLiteral("offline");
    QColor m_fromDot = Qt::transparent;
    QColor m_toDot = Qt::transparent;
    QColor m_fromRing = Qt::transparent;
    QColor m_toRing = Qt::transparent;
};
