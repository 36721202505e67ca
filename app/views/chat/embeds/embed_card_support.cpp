#include "views/chat/embeds/embed_card_support.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <cmath>

namespace EmbedCardSupport {

bool isValidCode(const QString &code)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9_-]{1,128}\\z"));
    return pattern.match(code).hasMatch();
}

std::optional<qint64> readInteger(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
            return std::nullopt;
        // Integers stay exact; fractions are truncated.
        const qint64 exact = value.toInteger(std::numeric_limits<qint64>::min());
        return exact != std::numeric_limits<qint64>::min() ? exact : static_cast<qint64>(std::trunc(number));
    }
    if (value.isString()) {
        bool ok = false;
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

QString readText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        if (const std::optional<qint64> integer = readInteger(value); integer && double(*integer) == value.toDouble())
            return QString::number(*integer);
        return QString::number(value.toDouble());
    }
    return {};
}

QString firstGraphemeUpper(const QString &text)
{
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return text.left(end > 0 ? end : text.size()).toUpper();
}

void detach(QCoro::Task<void> task)
{
    [](QCoro::Task<void> t) -> QCoro::Task<void> { co_await std::move(t); }(std::move(task));
}

} // namespace EmbedCardSupport
