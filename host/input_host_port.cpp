#include "input_host_port.h"

#include "channel_contract.h"

using namespace HostContract::Input;

ChannelAnswer handleInputCall(InputHostPort &port, std::string_view method, const ChannelValue &arguments)
{
    if (method == hasClipboardText)
        return ChannelAnswer::success(port.hasText());
    if (method == hasClipboardRichContent)
        return ChannelAnswer::success(port.hasRichContent());
    if (method == readClipboardText) {
        auto text = port.readText();
        return ChannelAnswer::success(text ? ChannelValue(std::move(*text)) : ChannelValue());
    }
    if (method == readClipboardPayload) {
        auto payload = port.readPayload();
        return ChannelAnswer::success(payload ? ChannelValue(std::move(*payload)) : ChannelValue());
    }
    if (method == copyFilesToClipboard) {
        std::vector<std::string> paths;
        if (const auto *list = arguments.member<ChannelValue::List>(keyPaths)) {
            for (const ChannelValue &v : *list) {
                if (const auto *s = v.get<std::string>(); s && !s->empty())
                    paths.push_back(*s);
            }
        }
        return ChannelAnswer::success(!paths.empty() && port.copyFiles(paths));
    }
    if (method == copyImageToClipboard) {
        static const ChannelValue::Bytes none;
        const auto *png = arguments.member<ChannelValue::Bytes>(keyPngBytes);
        const auto *dib = arguments.member<ChannelValue::Bytes>(keyDibBytes);
        const auto *path = arguments.member<std::string>(keyFilePath);
        if ((!png || png->empty()) && (!dib || dib->empty()))
            return ChannelAnswer::success(false); // a path alone is not written
        return ChannelAnswer::success(port.copyImage(png ? *png : none, dib ? *dib : none, path ? *path : std::string()));
    }
    return ChannelAnswer::notImplemented();
}
