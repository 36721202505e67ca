#include "message_file_parser.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {
const char *const kLanguageNames[3] = {"English", "Russian", "Uzbek"};
const int kPluralForms[3] = {2, 3, 1};

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

void skipSpaces(const QString &text, qsizetype &pos)
{
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
}

QString readIdentifier(const QString &text, qsizetype &pos)
{
    const qsizetype start = pos;
    if (pos < text.size() && isIdentStart(text[pos])) {
        ++pos;
        while (pos < text.size() && isIdentChar(text[pos]))
            ++pos;
    }
    return text.mid(start, pos - start);
}

bool isCppKeyword(const QString &word)
{
    static const QSet<QString> words = {
        "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class",
        "concept", "const", "consteval", "constexpr", "continue", "default", "delete", "do", "double",
        "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if",
        "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "nullptr", "operator",
        "or", "private", "protected", "public", "register", "requires", "return", "short", "signed",
        "sizeof", "static", "struct", "switch", "template", "this", "throw", "true", "try", "typedef",
        "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "while",
        "language", "tr", "emojiLabel", "metaObject", "parent", "deleteLater", "objectName"};
    return words.contains(word);
}

// Resolves the escapes of a piece of raw text; false on a bad escape.
bool unescape(const QString &raw, QString &out, QString &problem)
{
    out.clear();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i >= raw.size()) {
            problem = QStringLiteral("a text ends with a lone backslash");
            return false;
        }
        const QChar e = raw[i];
        if (e == u'n') {
            out += u'\n';
        } else if (e == u'u') {
            bool ok = false;
            const uint code = raw.mid(i + 1, 4).toUInt(&ok, 16);
            if (!ok || raw.mid(i + 1, 4).size() != 4) {
                problem = QStringLiteral("\\u needs four hexadecimal digits");
                return false;
            }
            out += QChar(char16_t(code));
            i += 4;
        } else if (e == u'\\' || e == u'"' || e == u'{' || e == u'}' || e == u'|') {
            out += e;
        } else {
            problem = QStringLiteral("unknown escape \\%1").arg(e);
            return false;
        }
    }
    return true;
}
} // namespace

bool MessageFileParser::parseFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_errors << QStringLiteral("%1: cannot open").arg(path);
        return false;
    }
    const QString content = QString::fromUtf8(f.readAll());
    const QString file = QFileInfo(path).fileName();
    m_tableMode.clear();
    const QStringList lines = content.split(u'\n');
    const qsizetype before = m_errors.size();
    for (qsizetype i = 0; i < lines.size(); ++i)
        parseLine(file, int(i + 1), lines[i]);
    return m_errors.size() == before;
}

void MessageFileParser::error(const QString &file, int line, const QString &what)
{
    m_errors << QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what);
}

void MessageFileParser::parseLine(const QString &file, int lineNo, QString line)
{
    if (line.endsWith(u'\r'))
        line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
        return;

    MessageEntry entry;
    entry.file = file;
    entry.line = lineNo;
    qsizetype pos = 0;
    skipSpaces(line, pos);

    if (trimmed.startsWith(QLatin1String("@table"))) {
        pos += 6;
        skipSpaces(line, pos);
        m_tableMode = readIdentifier(line, pos);
        if (m_tableMode != QLatin1String("emojiLabel"))
            error(file, lineNo, QStringLiteral("the only table is emojiLabel"));
        return;
    }
    if (trimmed.startsWith(QLatin1String("@method"))) {
        pos += 7;
        skipSpaces(line, pos);
        entry.kind = MessageEntry::Kind::method;
        if (!parseSignature(line, pos, entry, true))
            return;
        skipSpaces(line, pos);
        if (pos < line.size() && line[pos] != u'#')
            error(file, lineNo, QStringLiteral("unexpected text after the method"));
        m_entries << entry;
        return;
    }

    if (!m_tableMode.isEmpty()) {
        entry.kind = MessageEntry::Kind::emojiRow;
        QString raw;
        if (!parseQuoted(line, pos, raw)) {
            error(file, lineNo, QStringLiteral("expected a quoted emoji name"));
            return;
        }
        QString problem;
        if (!unescape(raw, entry.name, problem)) {
            error(file, lineNo, problem);
            return;
        }
    } else if (!parseSignature(line, pos, entry, false)) {
        return;
    }

    int count = 0;
    for (; count < 3; ++count) {
        skipSpaces(line, pos);
        if (pos >= line.size() || line[pos] == u'#')
            break;
        MessageForm &form = entry.forms[count];
        if (!parseQuoted(line, pos, form.source)) {
            error(file, lineNo, QStringLiteral("expected the %1 text in double quotes").arg(kLanguageNames[count]));
            return;
        }
        form.present = true;
        if (!parsePieces(form.source, form, entry, count))
            return;
    }
    skipSpaces(line, pos);
    if (pos < line.size() && line[pos] != u'#') {
        error(file, lineNo, QStringLiteral("more than three texts"));
        return;
    }
    // A missing language still generates (as an empty text) so the table test names it.
    if (count < 3)
        m_warnings << QStringLiteral("%1:%2: %3 has no %4 text").arg(file).arg(lineNo).arg(entry.name, kLanguageNames[count]);
    m_entries << entry;
}

bool MessageFileParser::parseSignature(const QString &text, qsizetype &pos, MessageEntry &entry, bool allowBool)
{
    entry.name = readIdentifier(text, pos);
    if (entry.name.isEmpty() || !entry.name[0].isLower()) {
        error(entry.file, entry.line, QStringLiteral("a key begins with a lower-case letter"));
        return false;
    }
    if (isCppKeyword(entry.name)) {
        error(entry.file, entry.line, QStringLiteral("%1 is reserved and cannot be a key").arg(entry.name));
        return false;
    }
    if (pos >= text.size() || text[pos] != u'(')
        return true;
    ++pos;
    for (;;) {
        skipSpaces(text, pos);
        if (pos < text.size() && text[pos] == u')') {
            ++pos;
            return true;
        }
        MessageParam param;
        param.type = readIdentifier(text, pos);
        skipSpaces(text, pos);
        param.name = readIdentifier(text, pos);
        static const QStringList types = {"int", "text", "any", "marker"};
        if (!(types.contains(param.type) || (allowBool && param.type == QLatin1String("bool")))) {
            error(entry.file, entry.line, QStringLiteral("parameter kind must be int, text, any or marker"));
            return false;
        }
        if (param.name.isEmpty() || isCppKeyword(param.name) || entry.param(param.name)) {
            error(entry.file, entry.line, QStringLiteral("bad or repeated parameter name"));
            return false;
        }
        entry.params << param;
        skipSpaces(text, pos);
        if (pos < text.size() && text[pos] == u',') {
            ++pos;
            continue;
        }
        if (pos < text.size() && text[pos] == u')') {
            ++pos;
            return true;
        }
        error(entry.file, entry.line, QStringLiteral("expected , or ) in the parameter list"));
        return false;
    }
}

bool MessageFileParser::parseQuoted(const QString &text, qsizetype &pos, QString &raw)
{
    if (pos >= text.size() || text[pos] != u'"')
        return false;
    const qsizetype start = ++pos;
    while (pos < text.size() && text[pos] != u'"') {
        if (text[pos] == u'\\')
            ++pos;
        ++pos;
    }
    if (pos >= text.size())
        return false;
    raw = text.mid(start, pos - start);
    ++pos;
    return true;
}

bool MessageFileParser::parsePieces(const QString &raw, MessageForm &form, const MessageEntry &entry, int language)
{
    QString literal;
    auto flush = [&] {
        if (literal.isEmpty())
            return;
        QString text, problem;
        if (!unescape(literal, text, problem)) {
            error(entry.file, entry.line, problem);
            literal.clear();
            return;
        }
        form.pieces << MessagePiece{MessagePiece::Kind::literal, text, {}, {}};
        literal.clear();
    };
    const qsizetype errorsBefore = m_errors.size();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == u'\\') {
            literal += c;
            if (i + 1 < raw.size())
                literal += raw[++i];
            continue;
        }
        if (c == u'}') {
            error(entry.file, entry.line, QStringLiteral("a lone } (write \\})"));
            return false;
        }
        if (c != u'{') {
            literal += c;
            continue;
        }
        flush();
        // {name} or {name:form|form|...}
        qsizetype end = i + 1;
        QString inner;
        while (end < raw.size() && raw[end] != u'}') {
            if (raw[end] == u'\\' && end + 1 < raw.size())
                inner += raw[end++];
            inner += raw[end++];
        }
        if (end >= raw.size()) {
            error(entry.file, entry.line, QStringLiteral("an unclosed {"));
            return false;
        }
        i = end;
        if (entry.kind == MessageEntry::Kind::emojiRow) {
            error(entry.file, entry.line, QStringLiteral("emoji labels take no arguments"));
            return false;
        }
        const qsizetype colon = inner.indexOf(u':');
        const QString name = (colon < 0 ? inner : inner.left(colon)).trimmed();
        const MessageParam *param = entry.param(name);
        if (!param) {
            error(entry.file, entry.line, QStringLiteral("{%1} names no parameter of %2").arg(name, entry.name));
            return false;
        }
        if (colon < 0) {
            form.pieces << MessagePiece{MessagePiece::Kind::argument, {}, name, {}};
            continue;
        }
        if (param->type != QLatin1String("int")) {
            error(entry.file, entry.line, QStringLiteral("a plural choice needs an int parameter"));
            return false;
        }
        MessagePiece piece{MessagePiece::Kind::plural, {}, name, {}};
        QString current;
        const QString body = inner.mid(colon + 1);
        for (qsizetype k = 0; k < body.size(); ++k) {
            if (body[k] == u'\\' && k + 1 < body.size()) {
                current += body[k];
                current += body[++k];
            } else if (body[k] == u'|') {
                piece.forms << current;
                current.clear();
            } else {
                current += body[k];
            }
        }
        piece.forms << current;
        for (QString &f : piece.forms) {
            QString text, problem;
            if (!unescape(f, text, problem)) {
                error(entry.file, entry.line, problem);
                return false;
            }
            f = text;
        }
        if (piece.forms.size() != kPluralForms[language]) {
            error(entry.file, entry.line,
                  QStringLiteral("the %1 plural of {%2} needs %3 form(s)").arg(kLanguageNames[language], name).arg(kPluralForms[language]));
            return false;
        }
        form.pieces << piece;
    }
    flush();
    return m_errors.size() == errorsBefore;
}
