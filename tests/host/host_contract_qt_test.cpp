#include "host_contract_cases.h"
#include "host_qt_fixture.h"

class HostContractQt : public HostQtFixture {};

TEST_F(HostContractQt, EveryCaseOfTheContractTable)
{
    makeHost();
    for (const HostContractCase &c : hostContractCases()) {
        const ChannelAnswer answer = call(c.channel, c.method, c.arguments);
        EXPECT_EQ(hostContractMismatch(c, answer), "");
    }
}

TEST_F(HostContractQt, ValuesCrossTheChannelUnchanged)
{
    using M = ChannelValue::Map;
    using L = ChannelValue::List;
    const ChannelValue values[] = {
        ChannelValue(), true, std::int64_t(9007199254740993), 2.5, "Übung ✓", ChannelValue::Bytes{0, 255, 7},
        L{1, "a", L{}, M{}}, M{{"id", std::int64_t(-42)}, {"nested", M{{"k", L{false}}}}},
    };
    for (const ChannelValue &v : values)
        EXPECT_EQ(ChannelValueQt::fromVariant(ChannelValueQt::toVariant(v)), v);
    // Qt-only types that reach the host arrive as null, never as a crash.
    EXPECT_TRUE(ChannelValueQt::fromVariant(QVariant(QPointF(1, 2))).isNull());
    EXPECT_EQ(ChannelValueQt::fromVariant(QStringList{"a", "b"}), (L{"a", "b"}));
}

TEST_F(HostContractQt, LayersRegisterInStartUpOrderWithTheChannelsLast)
{
    makeHost();
    EXPECT_EQ(registrar->pluginNames(), HostQt::layerNames());
    EXPECT_EQ(registrar->pluginNames().first(), QStringLiteral("korvel.app_links"));
    EXPECT_EQ(registrar->pluginNames().last(), ChannelValueQt::qstr(HostContract::nativeChannel));
}
