#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A multipart/form-data body split into its parts.
class MultipartForm {
public:
    struct Part {
        QString name;
        QString fileName;
        QByteArray contentType;
        QByteArray data;
    };

    // Nullopt when the content type carries no boundary or the body is not well formed.
    static std::optional<MultipartForm> parse(const QByteArray &contentType, const QByteArray &body);

    const QList<Part> &parts() const { return m_parts; }
    const Part *part(const QString &name) const;

private:
    static std::optional<Part> parsePart(const QByteArray &raw);
    QList<Part> m_parts;
};
