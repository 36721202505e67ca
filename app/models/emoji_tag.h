#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The custom emoji tag "<:name:id>" / "<a:name:id>" with an optional "|extra" part, and the
// shortcode ":name:". Hand-written scanners: they run over every message shown, and must accept
// exactly what the tag grammar accepts (ASCII names of 2..32 characters, ASCII digits).
namespace EmojiTag {

struct Parsed {
    qint64 id = 0;
    bool animated = false;
    QString name;
    std::optional<QString> extra; // readers use it as the image address of an unknown emoji
};

// Where a tag-shaped text starting at `from` ends (one past ">"), whatever its id's value;
// -1 when the text at `from` is not tag-shaped.
qsizetype matchAt(QStringView text, qsizetype from);
// The same, and on a miss `resume` gets the first position after `from` where a tag could still
// start: a tag's "|extra" part that runs into a line end rules out every tag begun before that
// line end, so scanners walking many "<" stay linear.
qsizetype matchAt(QStringView text, qsizetype from, qsizetype &resume);
// Where a shortcode starting at `from` ends (one past the closing ":"); -1 when none starts there.
qsizetype matchShortcodeAt(QStringView text, qsizetype from);

// A whole tag (surrounding white space allowed) whose id is above 0 and fits 64 bits.
std::optional<Parsed> parse(QStringView text);

inline bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

} // namespace EmojiTag
