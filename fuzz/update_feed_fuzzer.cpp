// Feeds arbitrary bytes through the update feed's decoding and the version comparison the
// update check runs on the texts it reads: the comparison must stay a consistent order.
#include "fuzz_checks.h"
#include "services/app_release_info.h"
#include "services/update_service.h"

namespace {

int sign(int n)
{
    return (n > 0) - (n < 0);
}

void compare(const QString &a, const QString &b)
{
    fuzzRequire(UpdateService::compareSemver(a, a) == 0);
    fuzzRequire(sign(UpdateService::compareSemver(a, b)) == -sign(UpdateService::compareSemver(b, a)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const AppReleaseFeed feed = AppReleaseFeed::read(text);
    fuzzRequire(feed.release.has_value() == (feed.outcome == AppReleaseFeed::Outcome::release));
    if (feed.release) {
        const AppReleaseInfo &release = *feed.release;
        fuzzRequire(!release.currentVersion.trimmed().isEmpty());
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
