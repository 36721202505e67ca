#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The arithmetic of shimmer placeholders: the pulse of one period, the colour each placeholder
// shows, the bars of a text placeholder and the rows of the friends list skeleton.
class ShimmerMath : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int periodMs READ periodMs CONSTANT)
    Q_PROPERTY(int appearanceDelayMs READ appearanceDelayMs CONSTANT)
    Q_PROPERTY(int fadeInMs READ fadeInMs CONSTANT)
    Q_PROPERTY(double textBarGap READ textBarGap CONSTANT)
    Q_PROPERTY(double friendsRowStride READ friendsRowStride CONSTANT)
public:
    static constexpr int kPeriodMs = 1800;
    static constexpr int kAppearanceDelayMs = 140;
    static constexpr int kFadeInMs = 150;
    static constexpr double kTextBarGap = 6;
    static constexpr double kFriendsRowStride = 58;

    // What lies above a placeholder.
    enum Scope { NoScope, StillScope, AnimatingScope };
    Q_ENUM(Scope)

    explicit ShimmerMath(QObject *parent = nullptr) : QObject(parent) {}

    int periodMs() const { return kPeriodMs; }
    int appearanceDelayMs() const { return kAppearanceDelayMs; }
    int fadeInMs() const { return kFadeInMs; }
    double textBarGap() const { return kTextBarGap; }
    double friendsRowStride() const { return kFriendsRowStride; }

    // 0 at the start of a period, 1 at its middle, 0 again at its end.
    Q_INVOKABLE static double pulse(double phase);
    // The base blended toward the highlight by the pulse, every channel and alpha linearly.
    Q_INVOKABLE static QColor currentColor(const QColor &base, const QColor &highlight, double pulse);
    // `base` is the scope's base colour, or the palette's when there is no scope.
    static QColor placeholderColor(Scope scope, const std::optional<QColor> &own, const QColor &base,
                                   const QColor &highlight, double pulse, bool light);
    Q_INVOKABLE QColor placeholderColor(int scope, const QVariant &own, const QColor &base, const QColor &highlight,
                                        double pulse, bool light) const;

    // A text placeholder has at least one bar; the last spans the fraction, the others all.
    Q_INVOKABLE static int textBarCount(int lines) { return lines > 1 ? lines : 1; }
    Q_INVOKABLE static double textBarWidth(int index, int count, double width, double lastFraction);
    Q_INVOKABLE static double textHeight(int lines, double lineHeight);

    // Rows that fill the height (the screen's when the height is unusable), 10 to 30 of them.
    Q_INVOKABLE static int friendsRowCount(double availableHeight, double screenHeight);
    Q_INVOKABLE static double friendsNameWidth(int row);
    Q_INVOKABLE static double friendsSubtitleWidth(int row);
};
