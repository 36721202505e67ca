#include "utils/markup/quick_emoji_shortcuts.h"

#include <QHash>
#include <array>

namespace {

struct QuickEmojiShortcutRow {
    const char *name;
    const char8_t *emoji;
};

constexpr std::array<QuickEmojiShortcutRow, 40> kQuickEmojiShortcutRows = {{
    {"smile", u8"😄"}, {"grin", u8"😁"}, {"joy", u8"😂"}, {"rofl", u8"🤣"},
    {"heart_eyes", u8"😍"}, {"star_struck", u8"🤩"}, {"thinking", u8"🤔"}, {"eyes", u8"👀"},
    {"fire", u8"🔥"}, {"heart", u8"❤️"}, {"sparkles", u8"✨"}, {"tada", u8"🎉"},
    {"party", u8"🥳"}, {"thumbsup", u8"👍"}, {"thumbsdown", u8"👎"}, {"clap", u8"👏"},
    {"pray", u8"🙏"}, {"raised_hands", u8"🙌"}, {"muscle", u8"💪"}, {"rocket", u8"🚀"},
    {"100", u8"💯"}, {"check", u8"✅"}, {"x", u8"❌"}, {"cross", u8"❌"},
    {"warning", u8"⚠️"}, {"skull", u8"💀"}, {"sob", u8"😭"}, {"cry", u8"😢"},
    {"sunglasses", u8"😎"}, {"cool", u8"😎"}, {"wave", u8"👋"}, {"ok_hand", u8"👌"},
    {"pin", u8"📌"}, {"memo", u8"📝"}, {"books", u8"📚"}, {"bulb", u8"💡"},
    {"bell", u8"🔔"}, {"lock", u8"🔒"}, {"crown", u8"👑"}, {"coffee", u8"☕"},
}};

} // namespace

const QList<QuickEmojiShortcuts::Entry> &QuickEmojiShortcuts::all()
{
    static const QList<Entry> entries = [] {
        QList<Entry> list;
        for (const auto &row : kQuickEmojiShortcutRows)
            list.append({QString::fromLatin1(row.name), QString::fromUtf8(reinterpret_cast<const char *>(row.emoji))});
        return list;
    }();
    return entries;
}

std::optional<QString> QuickEmojiShortcuts::emojiFor(const QString &lowerName)
{
    static const QHash<QString, QString> byName = [] {
        QHash<QString, QString> map;
        for (const Entry &entry : all())
            map.insert(entry.name, entry.emoji);
        return map;
    }();
    const auto it = byName.constFind(lowerName);
    if (it == byName.constEnd())
        return std::nullopt;
    return *it;
}
