#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Haptic cues controls give before their action. This system has no haptic hardware to drive:
// every cue returns at once and does nothing. Callers never wait for them.
class AppHaptics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit AppHaptics(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static void lightImpact() {}
    Q_INVOKABLE static void selection() { lightImpact(); }
    Q_INVOKABLE static void bottomSheet() { lightImpact(); }
    Q_INVOKABLE static void contextMenu() { lightImpact(); }
    Q_INVOKABLE static void destructive() { lightImpact(); }
    Q_INVOKABLE static void warning() { lightImpact(); }
};
