#pragma once

#include "channel_value.h"

#include <optional>
#include <string>
#include <vector>

// What a backend does for the input channel's clipboard methods; InputChannelLogic reads the
// arguments.
class InputHostPort {
public:
    virtual ~InputHostPort() = default;

    virtual bool hasText() = 0;
    virtual bool hasRichContent() = 0;
    virtual std::optional<std::string> readText() = 0;
    // {"kind": "files"|"image"|"text", ...} or nothing.
    virtual std::optional<ChannelValue::Map> readPayload() = 0;
    // `paths` holds at least one non-empty path.
    virtual bool copyFiles(const std::vector<std::string> &paths) = 0;
    // At least one of `png` and `dib` is not empty.
    virtual bool copyImage(const ChannelValue::Bytes &png, const ChannelValue::Bytes &dib, const std::string &filePath) = 0;
};

// Dispatch of the input channel's methods; every answer is immediate.
ChannelAnswer handleInputCall(InputHostPort &port, std::string_view method, const ChannelValue &arguments);
