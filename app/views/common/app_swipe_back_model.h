#pragma once

#include "views/common/critical_spring.h"
#include "views/common/swipe_back_return_controller.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The motion of a swipe-back pane over its base: the progress v (0 = pane in place, 1 = pane
// off to the right), the drag that moves it, the critically damped springs that carry it in,
// back or away, and the return highlight on the list item the pane was opened from. A drag
// released with a rightward fling above 380 px/s, or past 32 % of the width, dismisses the pane;
// anything else springs it back. The view drives the springs with advance() once per frame
// while `animating` holds, and draws the pane and base from the geometry properties.
// Under reduced motion a drag still follows the finger, but everything else is instant and no
// item glows.
class AppSwipeBackModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY stateChanged)
    // The layout's size; where it is not positive, the screen's size serves.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY stateChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY stateChanged)
    Q_PROPERTY(double screenWidth READ screenWidth WRITE setScreenWidth NOTIFY stateChanged)
    Q_PROPERTY(double screenHeight READ screenHeight WRITE setScreenHeight NOTIFY stateChanged)
    Q_PROPERTY(bool lightTheme READ lightTheme WRITE setLightTheme NOTIFY stateChanged)
    Q_PROPERTY(double parallaxFactor READ parallaxFactor WRITE setParallaxFactor NOTIFY stateChanged)
    Q_PROPERTY(double scrimStrength READ scrimStrength WRITE setScrimStrength NOTIFY stateChanged)
    Q_PROPERTY(QString returnItemId READ returnItemId WRITE setReturnItemId NOTIFY stateChanged)
    Q_PROPERTY(bool hasPane READ hasPane NOTIFY stateChanged)
    Q_PROPERTY(QString paneKey READ paneKey NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY stateChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY stateChanged)
    Q_PROPERTY(bool paneShown READ paneShown NOTIFY stateChanged)
    Q_PROPERTY(bool paneCovers READ paneCovers NOTIFY stateChanged)
    Q_PROPERTY(bool paneDrawn READ paneDrawn NOTIFY stateChanged)
    Q_PROPERTY(double baseShift READ baseShift NOTIFY stateChanged)
    Q_PROPERTY(double paneShift READ paneShift NOTIFY stateChanged)
    Q_PROPERTY(double scrimOpacity READ scrimOpacity NOTIFY stateChanged)
    Q_PROPERTY(double shadowOpacity READ shadowOpacity NOTIFY stateChanged)
    Q_PROPERTY(bool gestureEnabled READ gestureEnabled NOTIFY stateChanged)
    Q_PROPERTY(SwipeBackReturnController *returnController READ returnController CONSTANT)

public:
    static constexpr double kDismissVelocity = 380; // px/s
    static constexpr double kDismissProgress = 0.32;
    static constexpr double kReentryProgress = 0.14;
    static constexpr double kPushInVelocity = -0.35;
    static constexpr double kCloseVelocity = 0.55;
    static constexpr double kMaxCancelVelocity = 2.0;
    static constexpr double kMinDismissVelocity = 0.85;
    static constexpr double kMaxDismissVelocity = 5.5;
    static constexpr double kHighlightFadeMs = 240;
    static constexpr double kDarkShadow = 0.28;
    static constexpr double kLightShadow = 0.14;
    static constexpr double kLightScrimShare = 0.65;

    explicit AppSwipeBackModel(QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    double width() const { return m_width; }
    void setWidth(double width);
    double height() const { return m_height; }
    void setHeight(double height);
    double screenWidth() const { return m_screenWidth; }
    void setScreenWidth(double width);
    double screenHeight() const { return m_screenHeight; }
    void setScreenHeight(double height);
    bool lightTheme() const { return m_lightTheme; }
    void setLightTheme(bool light);
    double parallaxFactor() const { return m_parallaxFactor; }
    void setParallaxFactor(double factor);
    double scrimStrength() const { return m_scrimStrength; }
    void setScrimStrength(double strength);
    QString returnItemId() const { return m_returnItemId; }
    void setReturnItemId(const QString &id);

    bool hasPane() const { return m_hasPane; }
    QString paneKey() const { return m_paneKey; }
    double progress() const { return m_v; }
    bool dragging() const { return m_dragging; }
    // Frames are needed: a spring or the highlight's fade runs, or a check waits for a frame.
    bool animating() const { return m_spring || m_fade || m_postFrameCheck; }
    bool springRunning() const { return m_spring.has_value(); }
    // A pane is being drawn (it can outlive the owner's pane while it animates out).
    bool paneShown() const { return m_paneShown; }
    bool paneCovers() const { return m_paneShown && m_v < 0.999; }
    bool paneDrawn() const { return m_paneShown && (paneCovers() || m_spring); }
    double layoutWidth() const;
    double layoutHeight() const;
    double parallaxDistance() const;
    double baseShift() const;
    double paneShift() const { return m_v * layoutWidth(); }
    double scrimOpacity() const;
    double shadowOpacity() const;
    bool gestureEnabled() const { return m_enabled && m_hasPane; }
    SwipeBackReturnController *returnController() const { return m_returnController; }
    int generation() const { return m_generation; }

    // The owner's pane changed: none (hasPane false) or a pane with an identity key.
    Q_INVOKABLE void setPane(bool hasPane, const QString &key = QString());

    // The recognizer's drag, in global x and px/s.
    Q_INVOKABLE void dragStart(double x);
    Q_INVOKABLE void dragUpdate(double x);
    Q_INVOKABLE void dragEnd(double velocity);
    Q_INVOKABLE void dragCancel();

    // One frame, ms after the previous one.
    Q_INVOKABLE void advance(double ms);

signals:
    // A swipe carried the pane off: the owner removes it.
    void dismissed();
    // A drag began: keyboard focus leaves the screen.
    void focusClearRequested();
    void stateChanged();

private:
    enum class Completion { Settle, SpringBack, Dismiss, Close };
    struct Running {
        CriticalSpring spring;
        double elapsedSeconds;
        int generation;
        Completion completion;
    };
    struct Fade {
        double from;
        double elapsedMs;
    };

    void springBack(double velocity);
    void dismiss(double velocity);
    void reenter();
    void runSpring(double stiffness, double to, double velocity, Completion completion);
    void complete(Completion completion);
    // Sets v; a value set from outside an animation stops the running spring.
    void setProgress(double v, bool fromSpring = false);
    void activateHighlight(const QString &id);
    void fadeOutHighlight();
    void clearHighlight();
    double velocityUnits(double pixelsPerSecond) const;

    bool m_complete = true;
    bool m_enabled = true;
    double m_width = 0;
    double m_height = 0;
    double m_screenWidth = 390;
    double m_screenHeight = 844;
    bool m_lightTheme = false;
    double m_parallaxFactor = 0.26;
    double m_scrimStrength = 0.26;
    QString m_returnItemId;
    // The return id of the pane given last, kept for its closing.
    QString m_paneReturnId;

    bool m_hasPane = false;
    QString m_paneKey;
    bool m_paneShown = false;
    double m_v = 1;
    bool m_dragging = false;
    double m_dragStartX = 0;
    double m_dragStartValue = 0;
    int m_generation = 0;
    std::optional<Running> m_spring;
    std::optional<Fade> m_fade;
    bool m_postFrameCheck = false;
    SwipeBackReturnController *m_returnController;
};
