// Feeds arbitrary bytes through what opening the offline cache does with its file: the table
// of key -> text, then the decoding of every snapshot that the cache indexes on open and
// decodes again to answer a read.
#include "services/offline_cache_entry.h"
#include "services/offline_cache_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<OfflineCacheFile::Table> table = OfflineCacheFile::decode(bytes);
    if (!table)
        return 0;
    for (auto it = table->cbegin(); it != table->cend(); ++it) {
        if (it.key().startsWith(OfflineCacheEntry::keyPrefix)) {
            (void)OfflineCacheEntry::decode(it.value(), false);
            (void)OfflineCacheEntry::decode(it.value()).encode();
        }
    }
    // A table that decodes is written back as the same table (unless its keys, made valid
    // UTF-8, no longer fit the file).
    const QByteArray again = OfflineCacheFile::encode(*table);
    if (again.size() <= OfflineCacheFile::maxFileBytes && OfflineCacheFile::decode(again) != table)
        std::abort();
    return 0;
}
