// Feeds arbitrary bytes, as a request head, to the parser of requests that reach the sign-in
// redirect listener.
#include "services/loopback_request.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LoopbackRequest request = LoopbackRequest::parse(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    (void)request.isCallbackFor(QStringLiteral("Zk3-s_tate0123456789ab"));
    (void)request.values(QStringLiteral("state"));
    (void)request.code();
    (void)request.error();
    return 0;
}
