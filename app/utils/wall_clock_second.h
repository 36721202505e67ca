#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The shared wall-clock ticker for QML: while active, `value` (seconds since the epoch)
// changes once per wall-clock second, in step with every other running clock on screen.
class WallClockSecond : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(qint64 value READ value NOTIFY valueChanged)

public:
    explicit WallClockSecond(QObject *parent = nullptr);
    ~WallClockSecond() override;

    bool active() const { return m_handle != 0; }
    void setActive(bool active);
    qint64 value() const;

signals:
    void activeChanged();
    void valueChanged();

private:
    int m_handle = 0;
};
