#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <QStringList>
#include <optional>

// A link with a scheme taken apart from its own text, the way the link rules read it. Not
// through QUrl: QUrl rewrites numeric hosts ("msg://12/34" becomes host 0.0.0.12) and the
// app's own links carry ids and codes where a host would be. Web addresses are read in their
// browser form first.
struct KORVEL_APP_EXPORT LinkUri {
    QString text;         // the link as read: trimmed, in its browser form
    QString scheme;       // lower case
    QString host;         // lower case, without user info and port
    QStringList segments; // decoded and trimmed, case kept
    QStringList lower;    // the same, lower case
    QStringList nonEmpty; // the non-empty segments
    QList<std::pair<QString, QString>> query; // decoded, in order

    // None unless the text (trimmed) begins with a scheme.
    static std::optional<LinkUri> parse(const QString &text);

    bool app() const { return scheme == QLatin1StringView("korvel"); }
    // The segment after the first `word`, or after the first `otherwise` when there is no
    // `word` at all.
    std::optional<QString> after(QLatin1StringView word, QLatin1StringView otherwise = {}) const;
    std::optional<QString> firstNonEmpty() const;
    bool has(QLatin1StringView key) const;
    // The value of the first of `keys` the query holds.
    std::optional<QString> value(std::initializer_list<const char *> keys) const;
    // That value as an id above 0.
    std::optional<qint64> idValue(std::initializer_list<const char *> keys) const;
};
