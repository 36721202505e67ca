// Feeds arbitrary text through the socket client's handling of incoming frames: line
// splitting, envelope decoding, the system events' checks and the sequence tracking. Nothing
// touches a network: the service has no credentials, so every (re)connection attempt ends at
// once, and time is virtual.
//
// The input is a list of frames separated by NUL bytes. A frame that begins with \x01 comes on
// a new connection (the current one is replaced first); one that begins with \x02 comes a
// second of virtual time later, so hand-off and heartbeat timers fire too.
#include "fuzz_checks.h"
#include "services/websocket_service.h"
#include "utils/manual_app_timer.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace {

// What any resync must hold, whatever the numbers were.
void checkResync(const WsResync &resync)
{
    fuzzRequire(resync.lastSequence >= 0);
    if (resync.reason == WsResync::Reason::gap) {
        fuzzRequire(resync.firstSequenceAfter - resync.lastSequence >= 2);
        fuzzRequire(resync.missedCount == resync.firstSequenceAfter - resync.lastSequence - 1);
        fuzzRequire(resync.downMs == 0 && !resync.seamlessHandoff);
    } else {
        fuzzRequire(resync.downMs >= 0);
        fuzzRequire(resync.firstSequenceAfter == 0 && resync.missedCount == 0);
    }
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QtMessageHandler installed = qInstallMessageHandler(quiet); // the service logs every bad line
    (void)installed;

    ManualAppTimer timer; // before the service, which schedules on it
    WebSocketService::Dependencies deps;
    deps.timer = &timer;
    deps.random = [](int) { return 0; };
    WebSocketService service(std::move(deps));
    QObject::connect(&service, &WebSocketService::resyncNeeded, &checkResync);

    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &part : bytes.split('\0')) {
        QByteArrayView frame(part);
        if (frame.startsWith('\x01')) {
            service.reconnectNow();
            frame = frame.sliced(1);
        } else if (frame.startsWith('\x02')) {
            timer.advance(1000);
            frame = frame.sliced(1);
        }
        service.handleIncomingFrame(QString::fromUtf8(frame));
    }
    return 0;
}
