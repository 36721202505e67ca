#include "host_contract_cases.h"
#include "host_win32_fixture.h"

class HostContractWin32 : public HostWin32Fixture {};

TEST_F(HostContractWin32, EveryCaseOfTheContractTable)
{
    for (const HostContractCase &c : hostContractCases())
        EXPECT_EQ(hostContractMismatch(c, call(c.channel, c.method, c.arguments)), "");
}

TEST_F(HostContractWin32, LayersRegisterInStartUpOrder)
{
    const std::vector<std::string> expected{"korvel.app_links", "korvel.audio_player", "korvel.network_connectivity",
                                            "korvel.secure_storage", "korvel.media_rtc", "korvel.media_room",
                                            "korvel.url_launcher", "korvel.share_sheet"};
    EXPECT_EQ(engine->plugins, expected);
}
