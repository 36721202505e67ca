// Feeds arbitrary socket events through the presence and member stores: the first line is a
// member list answer for one academy, every later line one frame. Nothing touches a network:
// virtual time never reaches the member store's 250 ms reload, and the stores are disposed
// before it could. After every frame the member list, its model and its index must agree.
#include "fuzz_checks.h"
#include "models/ws_event.h"
#include "providers/member_provider.h"
#include "providers/presence_provider.h"
#include "services/auto_presence_service.h"
#include "utils/manual_app_timer.h"
#include "utils/preference_store.h"

#include <QByteArray>
#include <QJsonDocument>
#include <cstdint>

namespace {

constexpr qint64 kFuzzAcademy = 1100000000000000001;

void quietPeople(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QtMessageHandler installed = qInstallMessageHandler(quietPeople);
    (void)installed;
    // A manual status reported for the signed-in user is stored; never in the user's files.
    static const bool memoryPrefs = (PreferenceStore::setShared(std::make_shared<MemoryPreferenceStore>()), true);
    (void)memoryPrefs;

    ManualAppTimer timer; // before the stores, which schedule on it
    AutoPresenceService autoPresence(&timer);
    PresenceProvider::Dependencies presenceDeps;
    presenceDeps.timer = &timer;
    presenceDeps.autoPresence = &autoPresence;
    presenceDeps.selfUserId = [] { return qint64(1); };
    presenceDeps.isBlocked = [](qint64 id) { return id == 2; };
    PresenceProvider presence(std::move(presenceDeps));
    MemberProvider members(MemberProvider::Dependencies{&timer});

    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> lines = bytes.split('\n');
    const QJsonDocument answer = QJsonDocument::fromJson(lines.value(0));
    members.applyMembersAnswer(kFuzzAcademy, answer.isNull() ? std::nullopt : std::optional<QJsonValue>(answer.array()));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const std::optional<WsEvent> event = WsEvent::decode(QByteArrayView(lines[i]));
        if (!event)
            continue;
        presence.onWsEvent(*event);
        members.onWsEvent(*event);
        const QList<Member> list = members.getMembers(kFuzzAcademy);
        fuzzRequire(members.model(kFuzzAcademy)->rowCount() == list.size());
        for (const Member &m : list) {
            const std::optional<Member> indexed = members.getMember(kFuzzAcademy, m.userId);
            fuzzRequire(indexed && indexed->userId == m.userId);
        }
        fuzzRequire(!presence.isOnline(2));
    }
    timer.advance(PresenceProvider::notifyCoalesceMs);
    members.dispose();
    presence.dispose();
    return 0;
}
