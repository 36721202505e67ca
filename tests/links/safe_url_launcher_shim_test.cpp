// The system browser is started for real: an xdg-open shim on PATH records what it was given.
// Only a desktop platform opens addresses: CTest runs this suite once more under Xvfb.
#include "environment_scope.h"
#include "services/safe_url_launcher.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SafeUrlLauncherShim, TheBrowserIsHandedTheCheckedAddress)
{
    if (QGuiApplication::platformName() != u"xcb")
        GTEST_SKIP() << "no URL handler on the " << qPrintable(QGuiApplication::platformName()) << " platform";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString record = dir.filePath(QStringLiteral("opened.txt"));
    QFile shim(dir.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(shim.open(QIODevice::WriteOnly));
    shim.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + record.toUtf8() + ".part\" && mv \"" + record.toUtf8() + ".part\" \""
               + record.toUtf8() + "\"\n");
    shim.close();
    shim.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EnvironmentScope environment;
    environment.set("PATH", dir.path().toUtf8() + ':' + qgetenv("PATH"));
    environment.set("BROWSER", QByteArray());
    environment.set("DEFAULT_BROWSER", QByteArray());

    // Refused addresses never start anything.
    EXPECT_FALSE(QCoro::waitFor(SafeUrlLauncher::openExternal(QStringLiteral("file:///etc/passwd"))));
    ASSERT_TRUE(QCoro::waitFor(SafeUrlLauncher::openExternal(QStringLiteral(" https://example.org/a?b=1&c=%20d "))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 20000)) << "the shim was not started";
    QFile opened(record);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(), QByteArray("https://example.org/a?b=1&c=%20d\n"));
}

} // namespace
