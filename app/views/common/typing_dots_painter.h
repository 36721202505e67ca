#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// Draws the three typing dots at a phase, in their own texture; `still` rests them on the
// baseline and stops repainting on phase ticks.
class TypingDotsPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY phaseChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool still READ still WRITE setStill NOTIFY stillChanged)

public:
    explicit TypingDotsPainter(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    double phase() const { return m_phase; }
    void setPhase(double phase);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool still() const { return m_still; }
    void setStill(bool still);

signals:
    void phaseChanged();
    void colorChanged();
    void stillChanged();

private:
    double m_phase = 0;
    QColor m_color = Qt::gray;
    bool m_still = false;
};
