#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <functional>

class SampleStore;

// A generated text channel of the sample data: added once to the first category of its academy,
// with messages written by the academy's first member.
struct SampleTextChannel {
    qint64 academyId = 0;
    qint64 channelId = 0;
    QString name;
    QString topic;
    QString createdAt;

    // Does nothing when the academy has no channels or the channel is there already.
    void install(SampleStore &store, const std::function<QJsonArray(const QJsonObject &author)> &messages) const;
};
