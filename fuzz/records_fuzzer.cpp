// Feeds arbitrary bytes through every decoder of outside input: the JSON of each record and
// the inline grammars of message content.
#include "models/json_read.h"
#include "models/ordered_json.h"
#include "models/timestamp.h"

#include <QJsonDocument>

namespace {
void fuzzObject(const QJsonObject &json)
{
    for (auto it = json.begin(); it != json.end(); ++it) {
        (void)Timestamp::tryFromJson(it.value());
        (void)JsonRead::int64(it.value());
        (void)JsonRead::flag(it.value());
    }
    (void)OrderedJson(json).toJson();
}

void fuzzText(const QString &text)
{
    (void)Timestamp::parseIso(text);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (doc.isObject()) {
        fuzzObject(doc.object());
    } else if (doc.isArray()) {
        for (const QJsonValue &v : doc.array()) {
            if (v.isObject())
                fuzzObject(v.toObject());
        }
    }
    fuzzText(QString::fromUtf8(bytes));
    return 0;
}
