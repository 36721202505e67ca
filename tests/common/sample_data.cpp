#include "sample_data.h"

#include <QFile>
#include <gtest/gtest.h>

namespace SampleData {
QString path(const QString &fileName)
{
    return QStringLiteral(KORVEL_SAMPLE_DATA_DIR "/") + fileName;
}

QByteArray bytes(const QString &fileName)
{
    QFile file(path(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "sample data missing: " << fileName.toStdString();
        return {};
    }
    return file.readAll();
}

QJsonDocument document(const QString &fileName)
{
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(bytes(fileName), &error);
    if (error.error != QJsonParseError::NoError)
        ADD_FAILURE() << "sample data " << fileName.toStdString() << ": " << error.errorString().toStdString();
    return doc;
}
} // namespace SampleData
