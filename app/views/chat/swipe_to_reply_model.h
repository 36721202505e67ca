#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Drag-to-reply of a message on phones: the finger's leftward travel moves the message with
// resistance past the trigger point; crossing it arms the reply (one tick per crossing) and a
// release while armed replies. Offsets are logical pixels, positive to the left.
class KORVEL_APP_EXPORT SwipeToReplyModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Written by the spring-back animation.
    Q_PROPERTY(double offset READ offset WRITE setOffset NOTIFY offsetChanged)
    Q_PROPERTY(bool armed READ armed NOTIFY offsetChanged)
    Q_PROPERTY(double progress READ progress NOTIFY offsetChanged)

public:
    static constexpr double triggerOffset = 54;
    static constexpr double resistance = 0.32;
    static constexpr double rawLimit = 140;
    static constexpr double offsetLimit = 76;
    static constexpr double minStep = 0.2;
    static constexpr double iconThreshold = 0.01;
    static constexpr double jumpBackThreshold = 0.5;

    using QObject::QObject;

    static double visualOffset(double raw);
    static double rawDistance(double offset);

    double offset() const { return m_offset; }
    bool armed() const { return m_armed; }
    double progress() const;
    double raw() const { return m_raw; }

    // A drag that catches the message mid-way continues from where it is.
    Q_INVOKABLE void start();
    // `dx` as the pointer moved (negative to the left). True when this update armed the reply:
    // the caller gives the haptic tick.
    Q_INVOKABLE bool update(double dx);
    // True when the reply is due. The view springs back from `offset` (see animatesBack).
    Q_INVOKABLE bool end();
    Q_INVOKABLE void cancel();
    // Whether the spring-back animates or jumps to rest.
    Q_INVOKABLE bool animatesBack(bool reduceMotion) const { return !reduceMotion && m_offset > jumpBackThreshold; }
    // Published by the spring-back's ticks (and 0 when it jumps).
    Q_INVOKABLE void setOffset(double offset);

signals:
    void offsetChanged();

private:
    double m_offset = 0;
    double m_raw = 0;
    bool m_armed = false;
};
