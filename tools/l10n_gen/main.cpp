// korvel_l10n_gen --out DIR FILE.l10n...
// Turns the message data files into the C++ of the message table (see message_file_parser.h).
#include "message_code_writer.h"
#include "message_file_parser.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString outDir;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--out") && i + 1 < args.size())
            outDir = args[++i];
        else
            files << args[i];
    }
    if (outDir.isEmpty() || files.isEmpty()) {
        std::fprintf(stderr, "usage: korvel_l10n_gen --out DIR FILE.l10n...\n");
        return 2;
    }
    files.sort(); // the same output whatever order the build hands them in

    MessageFileParser parser;
    for (const QString &file : files)
        parser.parseFile(file);

    QStringList errors = parser.errors();
    QSet<QString> seen;
    for (const auto &e : parser.entries()) {
        if (e.kind == MessageEntry::Kind::emojiRow)
            continue;
        if (seen.contains(e.name))
            errors << QStringLiteral("%1:%2: the key %3 is defined twice").arg(e.file).arg(e.line).arg(e.name);
        seen.insert(e.name);
    }
    for (const QString &w : parser.warnings())
        std::fprintf(stderr, "warning: %s\n", qPrintable(w));
    if (!errors.isEmpty()) {
        for (const QString &e : errors)
            std::fprintf(stderr, "error: %s\n", qPrintable(e));
        return 1;
    }

    QString problem;
    if (!MessageCodeWriter(parser.entries()).write(outDir, problem)) {
        std::fprintf(stderr, "error: %s\n", qPrintable(problem));
        return 1;
    }
    return 0;
}
