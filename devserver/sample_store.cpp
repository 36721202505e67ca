#include "sample_store.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

SampleStore::SampleStore(QString dataDir) : m_dir(std::move(dataDir)) {}

bool SampleStore::load(QString *error)
{
    const QDir dir(m_dir);
    const QStringList names = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        if (error)
            *error = QStringLiteral("no sample data in %1").arg(m_dir);
        return false;
    }
    for (const QString &name : names) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("cannot read %1").arg(f.fileName());
            return false;
        }
        QJsonParseError parseError{};
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parseError);
        if (parseError.error != QJsonParseError::NoError) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(name, parseError.errorString());
            return false;
        }
        const QString key = name.chopped(5); // without ".json"
        m_files.insert(key, doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
    }
    return true;
}

QJsonArray SampleStore::listFor(const QString &name, qint64 id) const
{
    return object(name).value(QString::number(id)).toArray();
}

QJsonValue SampleStore::rebased(const QJsonValue &value, const QString &from, const QString &to)
{
    if (value.isString()) {
        // Addresses inside texts too (sticker and emoji codes in message contents).
        QString text = value.toString();
        return text.contains(from) ? QJsonValue(text.replace(from, to)) : value;
    }
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray())
            array.append(rebased(item, from, to));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = rebased(it.value(), from, to);
        return object;
    }
    return value;
}

void SampleStore::rebase(const QString &from, const QString &to)
{
    for (auto it = m_files.begin(); it != m_files.end(); ++it)
        it.value() = rebased(it.value(), from, to);
    m_rebases.append({from, to});
}

QJsonValue SampleStore::rebasedLikeData(QJsonValue value) const
{
    for (const auto &[from, to] : m_rebases)
        value = rebased(value, from, to);
    return value;
}
