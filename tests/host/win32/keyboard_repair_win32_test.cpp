#include "host_win32_fixture.h"

#include <commctrl.h>

// Key messages sent by hand to the view, with the thread's key state set as injected input
// would leave it.
class KeyboardRepairWin32 : public HostWin32Fixture {
protected:
    void SetUp() override
    {
        HostWin32Fixture::SetUp();
        EngineViewStandIn::viewMessages.clear();
        setKeys({});
    }
    void TearDown() override
    {
        setKeys({});
        HostWin32Fixture::TearDown();
    }
    static void setKeys(std::initializer_list<int> keys)
    {
        BYTE state[256] = {};
        for (int k : keys)
            state[k] = 0x80;
        SetKeyboardState(state);
    }
    LRESULT send(UINT message, WPARAM key, LPARAM lParam) { return SendMessageW(engine->viewWindow(), message, key, lParam); }
};

TEST_F(KeyboardRepairWin32, InjectedCtrlVBecomesPasteAndNeverReachesTheEngine)
{
    setKeys({VK_CONTROL});
    send(WM_KEYDOWN, 'V', 0);
    send(WM_KEYUP, 'V', 0);
    EXPECT_EQ(appMethods(), std::vector<std::string>{"onTextCommand"});
    EXPECT_EQ(engine->appCalls[0].argument, ChannelValue("paste"));
    EXPECT_TRUE(EngineViewStandIn::viewMessages.empty());
    EXPECT_EQ(host->swallowedKey, 0u);
}

TEST_F(KeyboardRepairWin32, PhysicalShortcutsPassUnchanged)
{
    setKeys({VK_CONTROL, VK_LCONTROL});
    const LPARAM physicalZ = 0x002C0001;
    send(WM_KEYDOWN, 'Z', physicalZ);
    EXPECT_TRUE(engine->appCalls.empty());
    ASSERT_EQ(EngineViewStandIn::viewMessages.size(), 1u);
    EXPECT_EQ(EngineViewStandIn::viewMessages[0].lParam, physicalZ);

    // Ctrl+Alt+Z injected: no command, the key-down is repaired and passed on.
    EngineViewStandIn::viewMessages.clear();
    setKeys({VK_CONTROL, VK_MENU});
    send(WM_KEYDOWN, 'Z', 0);
    EXPECT_TRUE(engine->appCalls.empty());
    ASSERT_EQ(EngineViewStandIn::viewMessages.size(), 1u);
    EXPECT_NE((EngineViewStandIn::viewMessages[0].lParam >> 16) & 0xFF, 0);
}

TEST_F(KeyboardRepairWin32, InjectedKeysArriveRepaired)
{
    send(WM_KEYDOWN, VK_RCONTROL, 0);
    send(WM_KEYUP, VK_LEFT, 0);
    ASSERT_EQ(EngineViewStandIn::viewMessages.size(), 2u);
    EXPECT_EQ(EngineViewStandIn::viewMessages[0].wParam, WPARAM(VK_CONTROL));
    EXPECT_EQ(std::uint32_t(EngineViewStandIn::viewMessages[0].lParam), 0x011D0001u);
    // wine's MapVirtualKeyW gives no E0 prefix; the extended list marks the arrow extended.
    EXPECT_EQ(std::uint32_t(EngineViewStandIn::viewMessages[1].lParam), 0xC14B0001u);
}

TEST_F(KeyboardRepairWin32, AStuckWindowsKeyIsReleasedOnTheNextKey)
{
    send(WM_KEYDOWN, VK_LWIN, 0x015B0001);
    EXPECT_TRUE(host->leftWinDown);
    EngineViewStandIn::viewMessages.clear();
    send(WM_KEYDOWN, 'A', 0x001E0001); // the Windows key is up by now
    EXPECT_FALSE(host->leftWinDown);
    ASSERT_GE(EngineViewStandIn::viewMessages.size(), 2u);
    EXPECT_EQ(EngineViewStandIn::viewMessages[0].message, UINT(WM_KEYUP));
    EXPECT_EQ(EngineViewStandIn::viewMessages[0].wParam, WPARAM(VK_LWIN));
    EXPECT_EQ(std::uint32_t(EngineViewStandIn::viewMessages[0].lParam), 0xC15B0001u);
}

TEST_F(KeyboardRepairWin32, InjectedShiftInsertPastes)
{
    setKeys({VK_SHIFT});
    send(WM_KEYDOWN, VK_INSERT, 0);
    EXPECT_EQ(engine->appCalls.size(), 1u);
    setKeys({VK_SHIFT, VK_LSHIFT});
    send(WM_KEYDOWN, VK_INSERT, 0x01520001);
    EXPECT_EQ(engine->appCalls.size(), 1u);
}
