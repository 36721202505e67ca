#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// Walks message content for the custom emoji tags and shortcodes that stand in plain text.
// Code spans, tilde fences, links and backslash escapes are stepped over whole, so a colon
// inside them never starts a token. One pass, no allocation unless the content has backticks.
class ContentTokenizer {
public:
    enum class Kind { Tag, Shortcode };
    struct Token {
        qsizetype start = 0;
        qsizetype end = 0; // one past the last character
        Kind kind = Kind::Shortcode;
    };

    explicit ContentTokenizer(QString content) : m_content(std::move(content)) {}

    const QString &content() const { return m_content; }
    QStringView text(const Token &token) const
    {
        return QStringView(m_content).sliced(token.start, token.end - token.start);
    }
    // The next token in content order; none once the content is exhausted.
    std::optional<Token> next();

private:
    qsizetype codeSpanEnd(qsizetype from);
    qsizetype fenceEnd(qsizetype from) const;
    qsizetype linkEnd(qsizetype from) const;
    void indexBacktickRuns();

    struct Run {
        qsizetype start;
        qsizetype length;
    };

    QString m_content;
    qsizetype m_pos = 0;
    qsizetype m_noTagBefore = 0; // no tag can start before this position (a failed "|extra" scan)
    // Backtick runs and, per run, the longest run from there on; built at the first backtick.
    bool m_runsIndexed = false;
    QList<Run> m_runs;
    QList<qsizetype> m_suffixMax;
};
