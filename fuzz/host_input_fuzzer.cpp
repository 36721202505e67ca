// Data the host takes from other programs: a file-drop block and a packed DIB from the
// clipboard or a drag, a second start's message, a notification's texts.
#include "call_summary.h"
#include "dib_bmp.h"
#include "file_drop_block.h"
#include "notification_text.h"
#include "single_instance_qt.h"
#include "utf_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t kind = data[0] % 4;
    const uint8_t *body = data + 1;
    const size_t n = size - 1;
    switch (kind) {
    case 0: {
        const auto paths = FileDropBlock::parse(body, n);
        // What parses must build back to a block that parses the same.
        if (!paths.empty()) {
            const auto block = FileDropBlock::build(paths);
            if (FileDropBlock::parse(block.data(), block.size()) != paths)
                __builtin_trap();
        }
        break;
    }
    case 1:
        if (auto bmp = dibToBmpFile(body, n); bmp && bmp->size() != n + 14)
            __builtin_trap();
        break;
    case 2:
        (void)SingleInstanceQt::decode(QByteArray(reinterpret_cast<const char *>(body), qsizetype(n)));
        break;
    default: {
        const std::string text(reinterpret_cast<const char *>(body), n);
        (void)callSummaryText(text);
        (void)UtfText::utf16ToUtf8(UtfText::utf8ToUtf16(text));
        const NotificationText shown = NotificationText::fromArguments(ChannelValue::Map{{"title", text}, {"message", text}});
        if (shown.title.size() > NotificationText::maxTitleUnits || shown.message.size() > NotificationText::maxMessageUnits)
            __builtin_trap();
        break;
    }
    }
    return 0;
}
