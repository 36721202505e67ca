#pragma once

// How long a test waits for real loopback I/O: only a bound, never a timing assumption.
inline constexpr int kWaitMs = 10000;
