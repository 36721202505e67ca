#pragma once

#include <QObject>
#include <optional>

// Whether the user asked for reduced motion. Qt 6.4 has no such hint: on Windows this reads the
// system's "show animations" setting, elsewhere the preference "accessibility/reduceMotion".
// Tests pin it with setOverride. Every animation duration of the design system asks it.
class MotionPolicy : public QObject {
    Q_OBJECT
public:
    static MotionPolicy &instance();

    static bool reduceMotion();
    // Zero under reduced motion, else the duration unchanged.
    static int duration(int ms) { return reduceMotion() ? 0 : ms; }
    // A pinned answer for tests; nullopt returns to the platform's.
    static void setOverride(std::optional<bool> reduce);
    // Reads the platform setting again (on start and when the window regains focus).
    static void refresh();

signals:
    void reduceMotionChanged(bool reduce);

private:
    MotionPolicy() = default;
    static bool platformReduceMotion();
    void update();

    std::optional<bool> m_override;
    bool m_platform = false;
    bool m_read = false;
    bool m_current = false;
};
