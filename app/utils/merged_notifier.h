#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Several change sources folded into one: any source's change signal raises `revision` and emits
// `changed` once, so a view that shows one part of the window listens to its own notifier only.
class KORVEL_APP_EXPORT MergedNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the main window")
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit MergedNotifier(QObject *parent = nullptr) : QObject(parent) {}

    // A source that goes away simply stops counting.
    template<typename Source, typename Signal>
    void addSource(const Source *source, Signal signal)
    {
        if (source)
            connect(source, signal, this, &MergedNotifier::notify);
    }

    int revision() const { return m_revision; }

public slots:
    void notify()
    {
        ++m_revision;
        emit changed();
    }

signals:
    void changed();

private:
    int m_revision = 0;
};
