#include "views/layout/update_status.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateStatusTest, FileSizeAndProgressTexts)
{
    const QList<std::pair<qint64, QString>> sizes = {
        {0, QString()}, {-5, QString()}, {512, QStringLiteral("0.5 KB")}, {1048575, QStringLiteral("1024.0 KB")},
        {1048576, QStringLiteral("1.0 MB")}, {157286400, QStringLiteral("150.0 MB")},
    };
    for (const auto &[bytes, text] : sizes)
        EXPECT_EQ(UpdateStatus::formatFileSize(bytes), text) << bytes;

    EXPECT_EQ(UpdateStatus::phaseOf(0, false), UpdateStatus::Downloading);
    EXPECT_EQ(UpdateStatus::phaseOf(0.42, false), UpdateStatus::Downloading);
    EXPECT_EQ(UpdateStatus::phaseOf(1, false), UpdateStatus::Verifying);
    EXPECT_EQ(UpdateStatus::phaseOf(1, true), UpdateStatus::Installing);

    EXPECT_EQ(UpdateStatus::errorKey(QStringLiteral("install_permission")), QStringLiteral("updateInstallPermission"));
    EXPECT_EQ(UpdateStatus::errorKey(QStringLiteral("Setup failed")), QStringLiteral("updateDownloadError"));
    EXPECT_EQ(UpdateStatus::errorKey(QStringLiteral("Update too large")), QStringLiteral("updateDownloadError"));
}

} // namespace
