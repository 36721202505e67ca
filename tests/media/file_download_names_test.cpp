#include "services/file_download_names.h"
#include "utils/app_clock.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

TEST(FileDownloadNames, KeysIgnoreTheQuery)
{
    const QString a = "https://cdn.example.test/f/Report.pdf?sig=1";
    const QString b = "https://cdn.example.test/f/Report.pdf?sig=2&x=y";
    EXPECT_EQ(FileDownloadNames::cacheKey(a), "downloaded_file_https://cdn.example.test/f/Report.pdf");
    EXPECT_EQ(FileDownloadNames::cacheKey(a), FileDownloadNames::cacheKey(b));
    EXPECT_EQ(FileDownloadNames::settingsKey(a), FileDownloadNames::settingsKey(b));
    EXPECT_EQ(FileDownloadNames::shortUrlHash(a), FileDownloadNames::shortUrlHash(b));
    // The stored key holds neither "/" nor a case-only difference of two addresses.
    const QString key = FileDownloadNames::settingsKey(a);
    EXPECT_FALSE(key.mid(QStringLiteral("downloaded_file_").size()).contains(u'/'));
    EXPECT_NE(FileDownloadNames::settingsKey("https://h/A.pdf"), FileDownloadNames::settingsKey("https://h/a.pdf"));
    // SHA-1 of "https://cdn.example.test/f/Report.pdf", first 8 hex digits.
    EXPECT_EQ(FileDownloadNames::shortUrlHash(a).size(), 8);
    EXPECT_EQ(FileDownloadNames::shortUrlHash("abc"), "a9993e36");
}

TEST(FileDownloadNames, SanitizeFilename)
{
    AppClock::setOverride([] { return QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC); });
    const QString pdf200 = QString(196, u'a') + ".pdf";
    const QString longExt = QString(170, u'b') + "." + QString(20, u'x');
    const QList<std::pair<QString, QString>> cases = {
        {"CON.txt", "_CON.txt"},
        {"lpt1", "_lpt1"},
        {"COM10.txt", "COM10.txt"},
        {"a..b.pdf", "a_b.pdf"},
        {" .hidden. ", "hidden"},
        {"a/b\\c:d*e?f\"g<h>i|j.txt", "a_b_c_d_e_f_g_h_i_j.txt"},
        {u"evil\u202Etxt.exe"_qs, "evil_txt.exe"},
        {u"tab\there\n.txt"_qs, "tab_here_.txt"},
        {"../../etc/passwd", "____etc_passwd"},
        {pdf200, QString(176, u'a') + ".pdf"},
        {longExt, longExt.left(180)},
        {" . . ", "file_1700000000123"},
        {"", "file_1700000000123"},
    };
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(FileDownloadNames::sanitizeFilename(input), expected) << input.toStdString();
    AppClock::setOverride({});
}

TEST(FileDownloadNames, Disambiguation)
{
    const QList<std::tuple<QString, QString>> cases = {
        {"report.pdf", "report_1a2b3c4d.pdf"},
        {"archive.tar.gz", "archive.tar_1a2b3c4d.gz"},
        {".bashrc", ".bashrc_1a2b3c4d"},
        {"name.", "name._1a2b3c4d"},
        {"README", "README_1a2b3c4d"},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(FileDownloadNames::disambiguatedFilename(name, "1a2b3c4d"), expected);
    EXPECT_EQ(FileDownloadNames::numberedFilename("report_1a2b3c4d.pdf", 2), "report_1a2b3c4d (2).pdf");
    EXPECT_EQ(FileDownloadNames::numberedFilename("README", 3), "README (3)");
}

TEST(FileDownloadNames, CautiousFiles)
{
    const QList<std::pair<QString, bool>> cases = {
        {"setup.EXE. ", true},
        {"C:\\Users\\me\\Desktop\\link.lnk", true},
        {"report.pdf?x=1.exe", false},
        {"report.pdf#frag.exe", false},
        {"tool.exe?download=1", true},
        {"run.sh", true}, {"App.AppImage", true}, {"start.desktop", true}, {"firmware.bin", true},
        {"installer.run", true}, {"notes.txt", false}, {"README", false}, {"photo.jpeg", false},
        {"script.PY", true}, {"", false},
    };
    for (const auto &[name, cautious] : cases)
        EXPECT_EQ(FileDownloadNames::isCautiousFile(name), cautious) << name.toStdString();
}

TEST(FileDownloadNames, ExecutableBitMakesAnyFileCautious)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    EXPECT_FALSE(FileDownloadNames::isCautiousLocalFile(path));
    file.setPermissions(file.permissions() | QFileDevice::ExeUser);
    EXPECT_TRUE(FileDownloadNames::isCautiousLocalFile(path));
}
