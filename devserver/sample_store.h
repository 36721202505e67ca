#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <utility>

// The sample data the devserver answers from: one JSON file per resource in one folder.
class SampleStore {
public:
    explicit SampleStore(QString dataDir);

    // False with a reason when a file is missing or not valid JSON.
    bool load(QString *error = nullptr);

    QJsonValue file(const QString &name) const { return m_files.value(name); }
    QJsonArray array(const QString &name) const { return m_files.value(name).toArray(); }
    QJsonObject object(const QString &name) const { return m_files.value(name).toObject(); }
    // A list keyed by an id in an object file ({"<id>": [...]}); empty when absent.
    QJsonArray listFor(const QString &name, qint64 id) const;
    // Replaces a resource with generated data (before any rebase).
    void put(const QString &name, QJsonValue value) { m_files.insert(name, std::move(value)); }

    const QString &dataDir() const { return m_dir; }
    // Every `from` in a text value reads `to` instead.
    void rebase(const QString &from, const QString &to);
    static QJsonValue rebased(const QJsonValue &value, const QString &from, const QString &to);
    // A value made after loading (generated data) with every rebase of the data applied.
    QJsonValue rebasedLikeData(QJsonValue value) const;

private:
    QString m_dir;
    QHash<QString, QJsonValue> m_files;
    QList<std::pair<QString, QString>> m_rebases;
};
