#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Stands in for the call engine's participants until its work lands: the names of the people
// in each voice room of an academy, read from "/api/v1/academies/{id}/voice-states", as the
// sidebar's voice names (channel id to names). Every fetch is recorded in calls().
class KORVEL_APP_EXPORT VoiceStatesStandIn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString academyId READ academyId WRITE setAcademyId NOTIFY academyIdChanged)
    Q_PROPERTY(QVariantMap names READ names NOTIFY namesChanged)

public:
    using QObject::QObject;

    QString academyId() const { return m_academyId; }
    void setAcademyId(const QString &academyId);
    QVariantMap names() const { return m_names; }
    Q_INVOKABLE QStringList calls() const { return m_calls; }

signals:
    void academyIdChanged();
    void namesChanged();

private:
    void fetch();

    QString m_academyId;
    QVariantMap m_names;
    QStringList m_calls;
    int m_generation = 0;
};
