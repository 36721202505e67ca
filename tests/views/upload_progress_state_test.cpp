#include "views/common/upload_progress_text.h"

#include "test_languages.h"

#include <gtest/gtest.h>

namespace {
UploadProgressState uploadState(qint64 sent, qint64 total, int number = 1, int count = 1, bool done = false, int completed = 0)
{
    UploadProgressState s;
    s.sentBytes = sent;
    s.totalBytes = total;
    s.fileNumber = number;
    s.fileCount = count;
    s.isDone = done;
    s.completedFiles = completed;
    return s;
}
} // namespace

TEST(UploadProgressState, FractionsNeverDivideByZeroAndClamp)
{
    struct Case {
        const char *what;
        UploadProgressState state;
        double fraction;
        int percentage;
        double overall;
    };
    const Case cases[] = {
        {"nothing counted yet", uploadState(0, 0), 0, 0, 0},
        {"total 0 with bytes sent", uploadState(50, 0), 0, 0, 0},
        {"99.9 % shows 99", uploadState(999, 1000), 0.999, 99, 0.999},
        {"more sent than total", uploadState(20, 10), 1, 100, 1},
        {"third of four at half way", uploadState(5, 10, 3, 4), 0.5, 50, 0.625},
        {"second of three at 40 %", uploadState(4, 10, 2, 3), 0.4, 40, 1.4 / 3},
        {"file number 0 counts none before", uploadState(5, 10, 0, 2), 0.5, 50, 0.25},
        {"file number past the count", uploadState(5, 10, 9, 2), 0.5, 50, 1},
        {"done", uploadState(0, 0, 1, 3, true), 0, 0, 1},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(c.state.fraction(), c.fraction) << c.what;
        EXPECT_EQ(c.state.percentage(), c.percentage) << c.what;
        EXPECT_NEAR(c.state.overallFraction(), c.overall, 1e-12) << c.what;
    }
}

TEST(UploadProgressText, StatusLineByDoneAndCount)
{
    struct Case {
        UploadProgressState state;
        QString english, russian, uzbek;
    };
    const Case cases[] = {
        {uploadState(1, 2), QStringLiteral("Uploading..."), QStringLiteral("Загрузка..."), QStringLiteral("Yuklanmoqda...")},
        {uploadState(4, 10, 2, 3), QStringLiteral("Uploading 2 of 3"), QStringLiteral("Загрузка 2 из 3"), QStringLiteral("Yuklanmoqda (2/3)")},
        {uploadState(4, 10, 0, 3), QStringLiteral("Uploading 1 of 3"), QStringLiteral("Загрузка 1 из 3"), QStringLiteral("Yuklanmoqda (1/3)")},
        {uploadState(4, 10, 7, 3), QStringLiteral("Uploading 3 of 3"), QStringLiteral("Загрузка 3 из 3"), QStringLiteral("Yuklanmoqda (3/3)")},
        {uploadState(0, 0, 1, 1, true), QStringLiteral("File uploaded"), QStringLiteral("Файл загружен"), QStringLiteral("Fayl yuklandi")},
        {uploadState(0, 0, 3, 3, true, 0), QStringLiteral("3 files uploaded"), QStringLiteral("Загружено файлов: 3"), QStringLiteral("3 ta fayl yuklandi")},
        {uploadState(0, 0, 3, 3, true, 1), QStringLiteral("1 file uploaded"), QStringLiteral("Загружено файлов: 1"), QStringLiteral("1 ta fayl yuklandi")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(UploadProgressText::statusLine(c.state, en), c.english);
        EXPECT_EQ(UploadProgressText::statusLine(c.state, ru), c.russian);
        EXPECT_EQ(UploadProgressText::statusLine(c.state, uz), c.uzbek);
    }
    EXPECT_EQ(UploadProgressText::statusKey(uploadState(4, 10, 2, 3)), QStringLiteral("false_2_3"));
}

TEST(UploadProgressText, NameSizeAndBadgeFallBack)
{
    UploadProgressState s = uploadState(2048, 4096);
    EXPECT_EQ(UploadProgressText::shownName(s, QStringLiteral("given.pdf")), QStringLiteral("given.pdf"));
    s.fileName = QString();
    EXPECT_EQ(UploadProgressText::shownName(s, QStringLiteral("given.pdf")), QStringLiteral("given.pdf"));
    s.fileName = QStringLiteral("own.zip");
    EXPECT_EQ(UploadProgressText::shownName(s, QStringLiteral("given.pdf")), QStringLiteral("own.zip"));

    EXPECT_EQ(UploadProgressText::shownSize(s, 10), 4096) << "the total before the given size";
    s.fileSize = 0;
    EXPECT_EQ(UploadProgressText::shownSize(s, 10), 4096) << "a size below 1 shows the total";
    EXPECT_EQ(UploadProgressText::shownSize(uploadState(0, 0), 77), 77);

    EXPECT_EQ(UploadProgressText::extensionLabel(QStringLiteral("README")), QStringLiteral("FILE"));
    EXPECT_EQ(UploadProgressText::extensionLabel(QStringLiteral("db.backup")), QStringLiteral("BACK"));
    EXPECT_EQ(UploadProgressText::extensionLabel(QStringLiteral("a.tar.gz")), QStringLiteral("GZ"));

    EXPECT_EQ(UploadProgressText::detailLine(uploadState(0, 0), 0, en), QStringLiteral("0 B / 0 B \u2022 0%"));
    EXPECT_EQ(UploadProgressText::detailLine(uploadState(0, 2048, 1, 1, true), 0, en), QStringLiteral("0 B / 2.0 KB \u2022 Completed"));
}
