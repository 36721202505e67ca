#pragma once

#include "input_host_port.h"

#include <QPointer>

class QClipboard;

// The input channel's clipboard work over QClipboard and QMimeData.
class InputPortQt : public InputHostPort {
public:
    explicit InputPortQt(QClipboard *clipboard);

    bool hasText() override;
    bool hasRichContent() override;
    std::optional<std::string> readText() override;
    std::optional<ChannelValue::Map> readPayload() override;
    bool copyFiles(const std::vector<std::string> &paths) override;
    bool copyImage(const ChannelValue::Bytes &png, const ChannelValue::Bytes &dib, const std::string &filePath) override;

private:
    QPointer<QClipboard> m_clipboard;
};
