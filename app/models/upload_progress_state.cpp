#include "models/upload_progress_state.h"

#include <algorithm>
#include <cmath>

double UploadProgressState::fraction() const
{
    if (totalBytes < 1)
        return 0.0;
    return std::clamp(double(sentBytes) / double(totalBytes), 0.0, 1.0);
}

int UploadProgressState::percentage() const
{
    return int(std::trunc(fraction() * 100.0));
}

double UploadProgressState::overallFraction() const
{
    if (isDone)
        return 1.0;
    if (fileCount <= 1)
        return fraction();
    const double before = std::clamp(fileNumber - 1, 0, fileCount);
    return std::clamp((before + fraction()) / fileCount, 0.0, 1.0);
}
