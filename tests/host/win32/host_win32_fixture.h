#pragma once

#include "channel_contract.h"
#include "engine_view_stand_in_win32.h"
#include "host_window_win32.h"
#include "native_port_win32.h"

#include <ole2.h>

#include <gtest/gtest.h>
#include <memory>

// A host window opened with the engine stand-in, as the entry point opens it.
class HostWin32Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        host = std::make_unique<HostWindowWin32>(ProjectSettingsWin32{}, [this](int w, int h, const ProjectSettingsWin32 &) {
            auto e = std::make_unique<EngineViewStandIn>(w, h);
            engine = e.get();
            return e;
        });
        ASSERT_TRUE(host->Open(L"Korvel", {10, 10}, {1280, 800}));
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override
    {
        host.reset();
        OleUninitialize();
    }

    ChannelAnswer call(std::string_view channel, std::string_view method, const ChannelValue &args = {})
    {
        return engine->call(channel, method, args);
    }
    std::vector<std::string> appMethods() const
    {
        std::vector<std::string> out;
        for (const auto &c : engine->appCalls)
            out.push_back(c.method);
        return out;
    }

    std::unique_ptr<HostWindowWin32> host;
    EngineViewStandIn *engine = nullptr;
};
