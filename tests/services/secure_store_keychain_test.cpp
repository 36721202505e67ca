#include "services/secure_store_keychain.h"
#include "services/storage_service.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The real keychain backend against a real Secret Service: gnome-keyring on a private D-Bus
// session bus that the test starts and stops. The checks run in a child copy of this test
// program, so the bus address and the keychain library's once-per-process choice of backend
// never reach the other tests.

namespace {

const char childModeVariable[] = "KORVEL_SECRET_SERVICE_CHILD";
const char testFilter[] = "--gtest_filter=SecureStoreKeychainTest.*";
const QString secret = QStringLiteral("tök€n-✓-%1").arg(QLatin1String("a9f3"));

template<typename T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(task);
}

// A session bus and, once asked, gnome-keyring on it, in a private temporary home.
class PrivateSecretService {
public:
    ~PrivateSecretService()
    {
        stop(m_keyring);
        stop(m_bus);
    }

    bool startBus(QString *error)
    {
        if (!m_dir.isValid())
            return fail(error, QStringLiteral("no temporary folder"));
        for (const char *sub : {"home", "runtime", "bus"})
            QDir(m_dir.path()).mkpath(QLatin1String(sub));
        QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // No service folders: nothing is started on demand, the test decides what runs.
        QFile config(path("bus.conf"));
        if (!config.open(QIODevice::WriteOnly))
            return fail(error, QStringLiteral("cannot write the bus configuration"));
        config.write(QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig>\n"
            "  <type>session</type>\n"
            "  <listen>unix:dir=%1</listen>\n"
            "  <auth>EXTERNAL</auth>\n"
            "  <policy context=\"default\">\n"
            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
            "    <allow eavesdrop=\"true\"/>\n"
            "    <allow own=\"*\"/>\n"
            "  </policy>\n"
            "</busconfig>\n").arg(path("bus")).toUtf8());
        config.close();

        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return fail(error, QStringLiteral("dbus-daemon is not installed (scripts/setup installs it)"));
        m_bus.setProcessChannelMode(QProcess::SeparateChannels);
        m_bus.start(daemon, {QStringLiteral("--config-file=") + path("bus.conf"), QStringLiteral("--nofork"),
                             QStringLiteral("--print-address=1")});
        if (!m_bus.waitForStarted(10000))
            return fail(error, QStringLiteral("dbus-daemon did not start: ") + m_bus.errorString());
        while (!m_bus.canReadLine()) {
            if (!m_bus.waitForReadyRead(10000))
                return fail(error, QStringLiteral("dbus-daemon printed no address: ") + QString::fromLocal8Bit(m_bus.readAllStandardError()));
        }
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        return true;
    }

    bool startKeyring(QString *error)
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (daemon.isEmpty())
            return fail(error, QStringLiteral("gnome-keyring-daemon is not installed (scripts/setup installs it)"));
        m_keyring.setProcessEnvironment(environment());
        m_keyring.setProcessChannelMode(QProcess::MergedChannels);
        // --unlock reads the login keyring's password from standard input: an empty one
        // creates an unlocked login keyring, which becomes the default collection.
        m_keyring.start(daemon, {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
        if (!m_keyring.waitForStarted(10000))
            return fail(error, QStringLiteral("gnome-keyring-daemon did not start: ") + m_keyring.errorString());
        // Written out now: nothing runs this process's event loop while it waits below.
        m_keyring.write("\n");
        m_keyring.waitForBytesWritten(10000);
        m_keyring.closeWriteChannel();

        // Ready once it owns the Secret Service name on the bus.
        QProcess wait;
        wait.setProcessEnvironment(environment());
        wait.setProcessChannelMode(QProcess::MergedChannels);
        wait.start(QStringLiteral("gdbus"), {QStringLiteral("wait"), QStringLiteral("--session"), QStringLiteral("--timeout"),
                                            QStringLiteral("20"), QStringLiteral("org.freedesktop.secrets")});
        if (!wait.waitForFinished(30000) || wait.exitStatus() != QProcess::NormalExit || wait.exitCode() != 0)
            return fail(error, QStringLiteral("the Secret Service did not appear: %1; gnome-keyring-daemon %2: %3")
                                   .arg(QString::fromLocal8Bit(wait.readAll()),
                                        m_keyring.state() == QProcess::Running ? QStringLiteral("running")
                                                                               : QStringLiteral("exited with %1").arg(m_keyring.exitCode()),
                                        QString::fromLocal8Bit(m_keyring.readAll())));
        return true;
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Desktop hints would steer the keychain library to another wallet.
        for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
                                 "GNOME_KEYRING_CONTROL", "DBUS_STARTER_ADDRESS"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        env.insert(QStringLiteral("HOME"), path("home"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path("home/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("home/.config"));
        return env;
    }

    QString path(const char *relative) const { return m_dir.filePath(QLatin1String(relative)); }

private:
    static bool fail(QString *error, const QString &why)
    {
        *error = why;
        return false;
    }
    static void stop(QProcess &process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_keyring;
    QString m_address;
};

// Runs this test file's checks in a child with the private service's environment.
void runChild(const PrivateSecretService &service, const QString &mode)
{
    QProcessEnvironment env = service.environment();
    env.insert(QLatin1String(childModeVariable), mode);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(testFilter)});
    const bool finished = child.waitForFinished(120000);
    if (!finished)
        child.kill();
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_TRUE(finished) << "the " << mode.toStdString() << " checks hung:\n" << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

// With the Secret Service running: values round-trip, per service name, and sign-out through
// the token store removes exactly its keys.
void checkWithService()
{
    SecureStoreKeychain store(QStringLiteral("KorvelTest"));
    const QString key = QStringLiteral("access_token");
    SecureStoreResult read = await(store.read(key));
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.value, std::nullopt);

    ASSERT_TRUE(await(store.write(key, QStringLiteral("first"))).ok);
    const SecureStoreResult written = await(store.write(key, secret));
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    EXPECT_EQ(await(store.read(key)).value, secret);
    // Another service name is another namespace.
    EXPECT_EQ(await(SecureStoreKeychain(QStringLiteral("KorvelOther")).read(key)).value, std::nullopt);

    EXPECT_TRUE(await(store.remove(key)).ok);
    EXPECT_EQ(await(store.read(key)).value, std::nullopt);
    EXPECT_TRUE(await(store.remove(key)).ok) << "removing an absent key succeeds";

    // The token store over the keychain; each new store instance starts with an empty cache,
    // as a new process would.
    auto fresh = [] {
        StorageService::setStore(std::make_shared<SecureStoreKeychain>(QStringLiteral("KorvelTest")));
    };
    fresh();
    EXPECT_TRUE(await(StorageService::saveTokens(QStringLiteral("acc"), QStringLiteral("ref"))));
    EXPECT_TRUE(await(StorageService::saveUserId(QStringLiteral("42"))));
    EXPECT_TRUE(await(StorageService::write(QStringLiteral("unlisted_key"), QStringLiteral("stays"))).ok);
    const QString deviceId = await(StorageService::getDeviceId());
    fresh();
    EXPECT_EQ(await(StorageService::getAccessToken()), QStringLiteral("acc"));
    EXPECT_EQ(await(StorageService::getRefreshToken()), QStringLiteral("ref"));
    EXPECT_EQ(await(StorageService::getUserId()), QStringLiteral("42"));
    QCoro::waitFor(StorageService::clearAll());
    fresh();
    EXPECT_EQ(await(StorageService::getAccessToken()), std::nullopt);
    EXPECT_EQ(await(StorageService::getRefreshToken()), std::nullopt);
    EXPECT_EQ(await(StorageService::getUserId()), std::nullopt);
    EXPECT_EQ(await(StorageService::getDeviceId()), deviceId);
    EXPECT_EQ(await(StorageService::read(QStringLiteral("unlisted_key"))).value, QStringLiteral("stays"));
}

// With no Secret Service on the bus: every operation reports failure, and the secret is not
// written anywhere else (the plaintext fallback is off).
void checkWithoutService()
{
    SecureStoreKeychain store(QStringLiteral("KorvelTest"));
    const SecureStoreResult written = await(store.write(QStringLiteral("access_token"), secret));
    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.isEmpty());
    EXPECT_FALSE(await(store.read(QStringLiteral("access_token"))).ok);

    QDirIterator files(qEnvironmentVariable("HOME"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(secret.toUtf8())) << file.fileName().toStdString();
    }
}

} // namespace

TEST(SecureStoreKeychainTest, KeepsSecretsInARealSecretService)
{
    const QString mode = qEnvironmentVariable(childModeVariable);
    if (mode == QLatin1String("without-service")) {
        checkWithoutService();
        return;
    }
    if (mode == QLatin1String("with-service")) {
        checkWithService();
        return;
    }

    PrivateSecretService service;
    QString error;
    ASSERT_TRUE(service.startBus(&error)) << error.toStdString();
    runChild(service, QStringLiteral("without-service"));
    ASSERT_TRUE(service.startKeyring(&error)) << error.toStdString();
    runChild(service, QStringLiteral("with-service"));
}
