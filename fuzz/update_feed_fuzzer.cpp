// Feeds arbitrary bytes through the update feed's decoding and the version comparison the
// update check runs on the texts it reads: the comparison must stay a consistent order.
#include "services/app_release_info.h"
#include "services/update_service.h"

#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

int sign(int n)
{
    return (n > 0) - (n < 0);
}

void compare(const QString &a, const QString &b)
{
    require(UpdateService::compareSemver(a, a) == 0);
    require(sign(UpdateService::compareSemver(a, b)) == -sign(UpdateService::compareSemver(b, a)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const AppReleaseFeed feed = AppReleaseFeed::read(text);
    require(feed.release.has_value() == (feed.outcome == AppReleaseFeed::Outcome::release));
    if (feed.release) {
        const AppReleaseInfo &release = *feed.release;
        require(!release.currentVersion.trimmed().isEmpty());
        compare(release.currentVersion, UpdateService::appVersion);
        if (release.minVersion) {
            compare(UpdateService::appVersion, *release.minVersion);
            compare(release.currentVersion, *release.minVersion);
        }
    }

    // Any two texts: the two sides of the first line break.
    const qsizetype cut = text.indexOf(QLatin1Char('\n'));
    if (cut >= 0)
        compare(text.left(cut), text.mid(cut + 1));
    return 0;
}
