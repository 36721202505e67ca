#pragma once

// The HTTP server library logs whole requests at debug level, bearer tokens and OAuth states
// with them. Its categories stay off whatever the logging rules say, so turning debug output
// on never puts a secret in a log.
namespace QuietLogging {
// Idempotent; keeps any filter installed before.
void install();
} // namespace QuietLogging
