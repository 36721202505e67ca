#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// The devserver's sample data, which the tests use as fixtures.
namespace SampleData {
QString path(const QString &fileName);
QByteArray bytes(const QString &fileName);
QJsonDocument document(const QString &fileName);
inline QJsonArray array(const QString &fileName) { return document(fileName).array(); }
inline QJsonObject object(const QString &fileName) { return document(fileName).object(); }
} // namespace SampleData
