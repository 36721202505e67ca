#pragma once

#include <QJsonObject>
#include <QString>

// The Windows release the update feed offers, with the installer's size and SHA-256 taken
// from the file itself so they can never drift from it.
class ReleaseFeed {
public:
    // `release` is the feed object from the sample data; installers live in releasesDir.
    void reset(QJsonObject release, QString releasesDir);
    // Test control: replaces the feed object; file_size and sha256 are filled in when absent.
    void override(QJsonObject release) { m_release = std::move(release); }

    QJsonObject feed() const;
    // The path of an installer by its bare file name; empty when there is none by that name.
    QString installerPath(const QString &fileName) const;

private:
    QJsonObject m_release;
    QString m_dir;
};
