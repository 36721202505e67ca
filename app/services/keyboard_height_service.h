#pragma once

#include "korvel_app_export.h"
#include "utils/app_timer.h"

#include <QCoroTask>
#include <QObject>
#include <QSizeF>

// Remembers the on-screen keyboard's height in portrait and in landscape so the composer's
// emoji board can open at that height; both heights persist. On a desktop without an on-screen
// keyboard only composers' own measurements feed it.
class KORVEL_APP_EXPORT KeyboardHeightService : public QObject {
    Q_OBJECT
    Q_PROPERTY(double height READ height NOTIFY heightChanged)
    Q_PROPERTY(int emojiBoardDismissals READ emojiBoardDismissals NOTIFY emojiBoardDismissalsChanged)
public:
    static constexpr int kSettleMs = 140;
    static inline const QString portraitKey = QStringLiteral("korvel_cached_keyboard_height");
    static inline const QString landscapeKey = QStringLiteral("korvel_cached_keyboard_height_landscape");

    explicit KeyboardHeightService(AppTimer *timer = nullptr, QObject *parent = nullptr);
    ~KeyboardHeightService() override;
    static KeyboardHeightService &instance();

    // Once per process: loads the stored heights and follows the input method's keyboard.
    QCoro::Task<void> init();
    void didChangeMetrics();
    Q_INVOKABLE void recordMeasuredHeight(bool landscape, double height, double screenHeight);
    // The height at which the emoji board opens in a view of this logical size.
    double getEffectiveHeight(QSizeF viewSize) const;
    Q_INVOKABLE double effectiveHeightFor(double width, double height) const { return getEffectiveHeight(QSizeF(width, height)); }
    Q_INVOKABLE void dismissEmojiBoard();

    double height() const { return m_height; }
    double portraitHeight() const { return m_portrait; }
    double landscapeHeight() const { return m_landscape; }
    int emojiBoardDismissals() const { return m_dismissals; }

    void handleObservedInset(bool landscape, double inset, double screenHeight);

signals:
    void heightChanged();
    void emojiBoardDismissalsChanged();

private:
    void publish(double height);
    void persist(bool landscape, double height);

    AppTimer *m_timer;
    double m_portrait = 0;
    double m_landscape = 0;
    double m_lastObserved = 0;
    AppTimer::Id m_settle = 0;
    bool m_initialized = false;
    double m_height = 0;
    int m_dismissals = 0;
};
