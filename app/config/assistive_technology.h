#pragma once

#include <QObject>
#include <optional>

// Whether a screen reader or other assistive technology is listening. Controls that appear by
// the hundred (cards, chips) write their accessible role and name only while it is, since the
// attached properties cost a list dearly. Tests pin it with setOverride.
class AssistiveTechnology : public QObject {
    Q_OBJECT
public:
    static AssistiveTechnology &instance();

    static bool active();
    // A pinned answer for tests; nullopt returns to the platform's.
    static void setOverride(std::optional<bool> active);
    // Reads the platform's answer again (it tells when it changes).
    static void refresh();

signals:
    void activeChanged(bool active);

private:
    AssistiveTechnology();
    void update();

    std::optional<bool> m_override;
    bool m_current = false;
};
