#pragma once

#include <QByteArray>

// The variable-length LZW of GIF image data: codes of 3 to 12 bits packed from the low bit,
// a clear code when the table fills, cut into data sub-blocks of at most 255 bytes and closed
// by the block terminator.
class GifLzw {
public:
    static QByteArray compress(const QByteArray &indices, int minCodeSize);
    // The same, appended to `out`.
    static void compressInto(QByteArray &out, const QByteArray &indices, int minCodeSize);
};
