#include "single_instance_qt.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QUuid>
#include <gtest/gtest.h>

namespace {
QString uniqueServerName() { return QStringLiteral("korvel-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128)); }
} // namespace

TEST(SingleInstanceQt, ASecondStartHandsItsArgumentsToTheFirst)
{
    const QString name = uniqueServerName();
    SingleInstanceQt first;
    ASSERT_TRUE(first.listen(name));
    QSignalSpy spy(&first, &SingleInstanceQt::activated);

    EXPECT_TRUE(SingleInstanceQt::handOff(name, {QStringLiteral("korvel://invite/x"), QStringLiteral("Grüße")}));
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.at(0).at(0).toStringList(), (QStringList{"korvel://invite/x", "Grüße"}));

    EXPECT_TRUE(SingleInstanceQt::handOff(name, {}));
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_TRUE(spy.at(1).at(0).toStringList().isEmpty());

    // Nobody listening: start-up goes on.
    EXPECT_FALSE(SingleInstanceQt::handOff(uniqueServerName(), {}, 200));
}

TEST(SingleInstanceQt, TheLockIsPrivateAndNeverStolen)
{
    const QString name = uniqueServerName();
    SingleInstanceQt first;
    ASSERT_TRUE(first.listen(name));
    const QFileInfo socket(first.fullServerName());
    EXPECT_EQ(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);
    EXPECT_TRUE(SingleInstanceQt::defaultServerName().endsWith(QString::number(::getuid())));

    SingleInstanceQt second;
    EXPECT_FALSE(second.listen(name));
    QSignalSpy spy(&first, &SingleInstanceQt::activated);
    EXPECT_TRUE(SingleInstanceQt::handOff(name, {QStringLiteral("a")}));
    EXPECT_TRUE(spy.wait(5000));
}

TEST(SingleInstanceQt, MessagesOutsideTheFormatOrCapsAreDropped)
{
    struct MessageCase {
        QByteArray message;
        bool ok;
    };
    QStringList many;
    for (int i = 0; i < 65; ++i)
        many.append(QStringLiteral("a"));
    const MessageCase cases[] = {
        {SingleInstanceQt::encode({"x", "y"}), true},
        {SingleInstanceQt::encode({}), true},
        {SingleInstanceQt::encode(many), false},
        {"activate\n[1]", false},
        {"activate\n{}", false},
        {"activate\n[\"a\"", false},
        {"open\n[\"a\"]", false},
        {"activate\n[\"" + QByteArray(70000, 'a') + "\"]", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SingleInstanceQt::decode(c.message).has_value(), c.ok) << c.message.left(40).toStdString();
}
