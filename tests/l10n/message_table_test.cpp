// The data files themselves: every key in three languages with the same placeholders.
#include "l10n/app_localizations.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {
const char *const kLanguages[3] = {"English", "Russian", "Uzbek"};

QSet<QString> declaredParams(const MessageKeyInfo &info)
{
    QSet<QString> names;
    const QString params = QString::fromUtf8(info.params);
    for (const QString &param : params.split(u',', Qt::SkipEmptyParts))
        names.insert(param.trimmed().section(u' ', -1));
    return names;
}

// The names inside {...} (also "{n:one|other}"), ignoring escaped braces.
QSet<QString> placeholders(const QString &text)
{
    QSet<QString> names;
    static const QRegularExpression open(QStringLiteral("(?<!\\\\)\\{\\s*([A-Za-z_][A-Za-z0-9_]*)"));
    auto it = open.globalMatch(text);
    while (it.hasNext())
        names.insert(it.next().captured(1));
    return names;
}
} // namespace

TEST(MessageTable, EveryKeyHasThreeTextsWithTheSamePlaceholders)
{
    const auto infos = MessageTable::keyInfos();
    ASSERT_GT(infos.size(), 200u);
    for (const MessageKeyInfo &info : infos) {
        const QString where = QStringLiteral("%1:%2 %3").arg(QString::fromUtf8(info.file)).arg(info.line).arg(QString::fromUtf8(info.key));
        const QSet<QString> params = declaredParams(info);
        for (int language = 0; language < 3; ++language) {
            const char *text = info.texts[language];
            EXPECT_TRUE(text && *text) << qPrintable(where) << " has no " << kLanguages[language] << " text";
            if (!text)
                continue;
            EXPECT_EQ(placeholders(QString::fromUtf8(text)), params)
                << qPrintable(where) << ": the " << kLanguages[language] << " text does not use exactly the parameters";
        }
    }
}

TEST(MessageTable, EmojiLabelsHaveThreeLabelsAndTheEnglishRule)
{
    const auto rows = MessageTable::emojiLabelRows();
    EXPECT_EQ(rows.size(), 267u);
    for (const EmojiLabelRow &row : rows) {
        const QString name = QString::fromUtf16(row.name);
        for (const char16_t *label : row.texts)
            EXPECT_FALSE(QString::fromUtf16(label).trimmed().isEmpty()) << qPrintable(name);
        QString english = name.left(1) + name.mid(1).toLower();
        if (name.startsWith(QLatin1String("OK ")))
            english.replace(0, 2, QStringLiteral("OK"));
        EXPECT_EQ(QString::fromUtf16(row.texts[0]), english);
    }
}
