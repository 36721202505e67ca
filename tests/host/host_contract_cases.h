#pragma once

// The channel contract as a table, run against every backend (Qt here, Win32 under wine).
// Plain C++ on purpose: the Win32 test tree includes it too.

#include "channel_contract.h"
#include "channel_value.h"

#include <string>
#include <vector>

struct HostContractCase {
    enum class Expect { NotImplemented, True, False, AnyBool, NonZeroInt, NullOrText, NullOrMap };
    std::string_view channel;
    std::string method;
    ChannelValue arguments;
    Expect expect;
};

// Every case assumes a backend with its main window created.
inline std::vector<HostContractCase> hostContractCases()
{
    using E = HostContractCase::Expect;
    using M = ChannelValue::Map;
    using L = ChannelValue::List;
    const auto native = HostContract::nativeChannel;
    const auto input = HostContract::inputChannel;
    return {
        {native, "getWindowHandle", {}, E::NonZeroInt},
        {native, "flashWindowAttention", {}, E::True},
        {native, "stopWindowAttention", {}, E::True},
        {native, "showNoActivate", {}, E::True},
        {native, "bringToFront", {}, E::True},
        {native, "isWindowFocused", {}, E::AnyBool},
        {native, "setTheme", M{{"isDark", false}}, E::True},
        {native, "setTheme", M{{"isDark", 1}}, E::True},
        {native, "setTheme", "not a map", E::True},
        {native, "showNotification", M{{"title", "t"}, {"message", "m"}, {"channelId", 7}}, E::AnyBool},
        {native, "setKeepScreenOn", M{{"enable", true}}, E::True},
        {native, "setKeepScreenOn", M{{"enable", "yes"}}, E::True},
        // Names match whole and case-sensitively; host-to-app names are not host methods.
        {native, "GetWindowHandle", {}, E::NotImplemented},
        {native, "setTheme ", {}, E::NotImplemented},
        {native, "", {}, E::NotImplemented},
        {native, "onWindowRestoredFromNative", true, E::NotImplemented},
        {native, "hasClipboardText", {}, E::NotImplemented},
        {input, "hasClipboardText", {}, E::AnyBool},
        {input, "hasClipboardRichContent", {}, E::AnyBool},
        {input, "readClipboardText", {}, E::NullOrText},
        {input, "readClipboardPayload", {}, E::NullOrMap},
        {input, "copyFilesToClipboard", M{{"paths", L{}}}, E::False},
        {input, "copyFilesToClipboard", M{{"paths", L{"", 5}}}, E::False},
        {input, "copyFilesToClipboard", "paths", E::False},
        {input, "copyImageToClipboard", M{{"filePath", "/tmp/a.png"}}, E::False},
        {input, "copyImageToClipboard", {}, E::False},
        {input, "readclipboardtext", {}, E::NotImplemented},
        {input, "onTextCommand", "paste", E::NotImplemented},
        {input, "getWindowHandle", {}, E::NotImplemented},
    };
}

// Empty when the answer meets the case; otherwise what went wrong.
inline std::string hostContractMismatch(const HostContractCase &c, const ChannelAnswer &a)
{
    using E = HostContractCase::Expect;
    const bool *b = a.value.get<bool>();
    bool ok = false;
    switch (c.expect) {
    case E::NotImplemented: ok = !a.implemented; break;
    case E::True: ok = a.implemented && b && *b; break;
    case E::False: ok = a.implemented && b && !*b; break;
    case E::AnyBool: ok = a.implemented && b; break;
    case E::NonZeroInt: ok = a.implemented && a.value.get<std::int64_t>() && *a.value.get<std::int64_t>() != 0; break;
    case E::NullOrText: ok = a.implemented && (a.value.isNull() || a.value.is<std::string>()); break;
    case E::NullOrMap: ok = a.implemented && (a.value.isNull() || a.value.is<ChannelValue::Map>()); break;
    }
    return ok ? std::string() : std::string(c.channel) + " " + c.method + ": unexpected answer";
}
