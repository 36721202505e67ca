#include "multipart_form.h"

namespace {
// The value of `key="..."` or `key=...` in a Content-Disposition line.
std::optional<QByteArray> dispositionValue(const QByteArray &line, const QByteArray &key)
{
    const QByteArray quoted = "; " + key + "=\"";
    qsizetype at = line.indexOf(quoted);
    if (at >= 0) {
        const qsizetype start = at + quoted.size();
        const qsizetype end = line.indexOf('"', start);
        if (end < 0)
            return std::nullopt;
        return line.mid(start, end - start);
    }
    const QByteArray bare = "; " + key + '=';
    at = line.indexOf(bare);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + bare.size();
    const qsizetype end = line.indexOf(';', start);
    return line.mid(start, end < 0 ? -1 : end - start).trimmed();
}
} // namespace

std::optional<MultipartForm::Part> MultipartForm::parsePart(const QByteArray &raw)
{
    const qsizetype headEnd = raw.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    Part part;
    part.data = raw.mid(headEnd + 4);
    bool disposed = false;
    for (const QByteArray &line : raw.left(headEnd).split('\n')) {
        const QByteArray header = line.endsWith('\r') ? line.chopped(1) : line;
        const qsizetype colon = header.indexOf(':');
        if (colon < 0)
            return std::nullopt;
        const QByteArray name = header.left(colon).trimmed().toLower();
        const QByteArray value = header.mid(colon + 1).trimmed();
        if (name == "content-disposition") {
            if (!value.startsWith("form-data"))
                return std::nullopt;
            const auto fieldName = dispositionValue(value, "name");
            if (!fieldName)
                return std::nullopt;
            part.name = QString::fromUtf8(*fieldName);
            part.fileName = QString::fromUtf8(dispositionValue(value, "filename").value_or(QByteArray()));
            disposed = true;
        } else if (name == "content-type") {
            part.contentType = value;
        }
    }
    if (!disposed)
        return std::nullopt;
    return part;
}

std::optional<MultipartForm> MultipartForm::parse(const QByteArray &contentType, const QByteArray &body)
{
    if (!contentType.trimmed().toLower().startsWith("multipart/form-data"))
        return std::nullopt;
    QByteArray boundary;
    for (const QByteArray &param : contentType.split(';')) {
        const QByteArray p = param.trimmed();
        if (p.toLower().startsWith("boundary="))
            boundary = p.mid(9);
    }
    if (boundary.size() >= 2 && boundary.startsWith('"') && boundary.endsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    if (boundary.isEmpty() || boundary.size() > 70)
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    if (!body.startsWith(delimiter + "\r\n"))
        return std::nullopt;

    MultipartForm form;
    qsizetype pos = delimiter.size() + 2;
    const QByteArray next = "\r\n" + delimiter;
    while (true) {
        const qsizetype end = body.indexOf(next, pos);
        if (end < 0)
            return std::nullopt;
        auto part = parsePart(body.mid(pos, end - pos));
        if (!part)
            return std::nullopt;
        form.m_parts.append(std::move(*part));
        pos = end + next.size();
        if (body.mid(pos, 2) == "--")
            return form; // the closing delimiter; anything after it is ignored
        if (body.mid(pos, 2) != "\r\n")
            return std::nullopt;
        pos += 2;
    }
}

const MultipartForm::Part *MultipartForm::part(const QString &name) const
{
    for (const Part &p : m_parts) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}
