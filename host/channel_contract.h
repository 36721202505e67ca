#pragma once

// The contract between the `korvel` host and the application: channel names, method names,
// argument keys and the host-to-app calls. Plain C++ so both backends (Qt and Win32) share it.
// Names are matched exactly and case-sensitively; any other name is "not implemented".

#include <array>
#include <string_view>

namespace HostContract {

inline constexpr std::string_view nativeChannel = "com.korvel.windows/native";
inline constexpr std::string_view inputChannel = "com.korvel.windows/input";

// The engine's messenger keeps one handler per channel name, and the host's handler holds the
// names above; the app receives the host-to-app calls under these names.
inline constexpr std::string_view nativeAppChannel = "com.korvel.windows/native#app";
inline constexpr std::string_view inputAppChannel = "com.korvel.windows/input#app";

namespace Native {
inline constexpr std::string_view getWindowHandle = "getWindowHandle";
inline constexpr std::string_view flashWindowAttention = "flashWindowAttention";
inline constexpr std::string_view stopWindowAttention = "stopWindowAttention";
inline constexpr std::string_view showNoActivate = "showNoActivate";
inline constexpr std::string_view bringToFront = "bringToFront";
inline constexpr std::string_view isWindowFocused = "isWindowFocused";
inline constexpr std::string_view setTheme = "setTheme";
inline constexpr std::string_view showNotification = "showNotification";
inline constexpr std::string_view setKeepScreenOn = "setKeepScreenOn";

inline constexpr std::array<std::string_view, 9> methods = {
    getWindowHandle, flashWindowAttention, stopWindowAttention, showNoActivate, bringToFront,
    isWindowFocused, setTheme, showNotification, setKeepScreenOn};

// Host-to-app calls; no answer is awaited.
inline constexpr std::string_view onWindowRestoredFromNative = "onWindowRestoredFromNative"; // true
inline constexpr std::string_view onNotificationPayloadTapped = "onNotificationPayloadTapped"; // payload map
// The arguments of a second start (list of texts), sent right after "onWindowRestoredFromNative".
// The app offers them to its link grammar only, never reads them as options.
inline constexpr std::string_view onForwardedLinks = "onForwardedLinks";

inline constexpr std::string_view keyIsDark = "isDark";       // bool, absent or not bool: dark
inline constexpr std::string_view keyTitle = "title";         // text
inline constexpr std::string_view keyMessage = "message";     // text
inline constexpr std::string_view keyEnable = "enable";       // bool, absent or not bool: off
inline constexpr std::string_view defaultTitle = "Korvel";
} // namespace Native

namespace Input {
inline constexpr std::string_view hasClipboardText = "hasClipboardText";
inline constexpr std::string_view hasClipboardRichContent = "hasClipboardRichContent";
inline constexpr std::string_view readClipboardText = "readClipboardText";
inline constexpr std::string_view readClipboardPayload = "readClipboardPayload";
inline constexpr std::string_view copyFilesToClipboard = "copyFilesToClipboard";
inline constexpr std::string_view copyImageToClipboard = "copyImageToClipboard";

inline constexpr std::array<std::string_view, 6> methods = {
    hasClipboardText, hasClipboardRichContent, readClipboardText, readClipboardPayload,
    copyFilesToClipboard, copyImageToClipboard};

// Host-to-app calls; no answer is awaited.
inline constexpr std::string_view onTextCommand = "onTextCommand"; // one of the commands below
inline constexpr std::string_view onDropEvent = "onDropEvent";     // {"type", "x", "y", "paths"}

inline constexpr std::array<std::string_view, 6> textCommands = {"cut", "copy", "paste", "undo", "redo", "selectAll"};

inline constexpr std::string_view keyPaths = "paths";         // list of texts
inline constexpr std::string_view keyPngBytes = "pngBytes";   // bytes
inline constexpr std::string_view keyDibBytes = "dibBytes";   // bytes (packed DIB)
inline constexpr std::string_view keyFilePath = "filePath";   // text

// Payload of "readClipboardPayload": {"kind": "files"|"image"|"text", ...}.
inline constexpr std::string_view keyKind = "kind";
inline constexpr std::string_view keyText = "text";
inline constexpr std::string_view keyFormat = "format";       // "png", "jpg" or "bmp"
inline constexpr std::string_view keyBytes = "bytes";

// Drop event map.
inline constexpr std::string_view keyType = "type";           // "enter", "update", "leave", "drop"
inline constexpr std::string_view keyX = "x";
inline constexpr std::string_view keyY = "y";
} // namespace Input

// Clipboard blocks, decoded images and bitmaps above this are treated as absent.
inline constexpr long long clipboardByteCap = 52428800;
// A file list of a drop or the clipboard holds 1 to this many paths.
inline constexpr int maxDropPaths = 256;

} // namespace HostContract
