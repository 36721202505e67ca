#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// Draws an AppLoader: the ring (orbital and button modes) or the bar, in its own texture. It
// repaints on every phase tick only while it animates, otherwise only when a value changes.
class LoaderPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY styleChanged)
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY phaseChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged)
    // Unset: the colour with alpha 0.18 (button) or 0.14.
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY styleChanged)
    Q_PROPERTY(bool indeterminate READ indeterminate WRITE setIndeterminate NOTIFY styleChanged)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY styleChanged)
    // 0 or less: from the loader's size.
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY styleChanged)
    // -1: by size; 0 off; 1 on.
    Q_PROPERTY(int showSpark READ showSpark WRITE setShowSpark NOTIFY styleChanged)
    Q_PROPERTY(bool hasCenter READ hasCenter WRITE setHasCenter NOTIFY styleChanged)
    // Reduced motion, for the bar.
    Q_PROPERTY(bool still READ still WRITE setStill NOTIFY styleChanged)
    // Below 0: round ends.
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY styleChanged)
    Q_PROPERTY(double effectiveStrokeWidth READ effectiveStrokeWidth NOTIFY styleChanged)
    Q_PROPERTY(bool sparkDrawn READ sparkDrawn NOTIFY styleChanged)
    Q_PROPERTY(QString valueText READ valueText NOTIFY styleChanged)
    // Whether phase ticks repaint.
    Q_PROPERTY(bool followsPhase READ followsPhase NOTIFY styleChanged)

public:
    enum Mode { Orbital, Bar, Button };
    Q_ENUM(Mode)

    explicit LoaderPainter(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    int mode() const { return m_mode; }
    void setMode(int mode);
    double phase() const { return m_phase; }
    void setPhase(double phase);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor trackColor() const { return m_trackColor; }
    void setTrackColor(const QColor &color);
    bool indeterminate() const { return m_indeterminate; }
    void setIndeterminate(bool on);
    double value() const { return m_value; }
    void setValue(double value);
    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double width);
    int showSpark() const { return m_showSpark; }
    void setShowSpark(int show);
    bool hasCenter() const { return m_hasCenter; }
    void setHasCenter(bool on);
    bool still() const { return m_still; }
    void setStill(bool on);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

    double effectiveStrokeWidth() const;
    bool sparkDrawn() const;
    QString valueText() const;
    bool followsPhase() const { return m_indeterminate && !(m_mode == Bar && m_still); }
    QColor effectiveTrackColor() const;

signals:
    void styleChanged();
    void phaseChanged();

private:
    template <typename T> void change(T &field, const T &value);

    int m_mode = Orbital;
    double m_phase = 0;
    QColor m_color = Qt::black;
    QColor m_trackColor;
    bool m_indeterminate = true;
    double m_value = 0;
    double m_strokeWidth = 0;
    int m_showSpark = -1;
    bool m_hasCenter = false;
    bool m_still = false;
    double m_cornerRadius = -1;
};
