// Feeds arbitrary bytes to the cropper's bounded picture decoder, as a user-picked file would:
// it must answer frames or an error, within its frame, size and byte limits, and never crash.
#include "utils/image_frame_decoder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ImageFrameDecoder::Limits limits;
    limits.maxFrames = 8;
    limits.maxSide = 256;
    limits.maxTotalBytes = 4LL * 1024 * 1024;
    const ImageFrameDecoder::Result result = ImageFrameDecoder::decode(bytes, limits);
    if (result.frames.isEmpty() != !result.error.isEmpty())
        std::abort();
    if (result.frames.size() > limits.maxFrames || result.frames.size() != result.codecDelaysMs.size())
        std::abort();
    for (const QImage &frame : result.frames) {
        if (frame.width() > limits.maxSide || frame.height() > limits.maxSide)
            std::abort();
    }
    return 0;
}
