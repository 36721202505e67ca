#include "main/launch_options.h"

#include <gtest/gtest.h>

// The address is only read here, whatever it holds; the settings judge it (and report it
// without quoting it).
TEST(LaunchOptions, ServerFromArgumentsOrEnvironment)
{
    struct Case {
        QStringList args;
        QByteArray env;
        QString server;
        QString source;
        QStringList rest;
        bool error;
    } cases[] = {
        {{}, {}, {}, {}, {}, false},
        {{"--server", "http://127.0.0.1:8123"}, {}, "http://127.0.0.1:8123", "--server", {}, false},
        {{"--server=https://example.org/prefix", "korvel://invite/abc"}, {}, "https://example.org/prefix", "--server", {"korvel://invite/abc"}, false},
        {{}, " http://localhost:9000 ", "http://localhost:9000", "KORVEL_SERVER", {}, false},
        {{"--server", "http://127.0.0.1:1"}, "http://localhost:9000", "http://127.0.0.1:1", "--server", {}, false}, // the argument wins
        {{"--server"}, {}, {}, {}, {}, true},
        {{"--server"}, "https://example.org", "https://example.org", "KORVEL_SERVER", {}, true},
        {{"--server", "file:///etc/passwd"}, {}, "file:///etc/passwd", "--server", {}, false},
        {{"--server", "  "}, {}, {}, {}, {}, false},
    };
    for (const Case &c : cases) {
        const LaunchOptions o = LaunchOptions::parse(c.args, c.env);
        EXPECT_EQ(o.server.toString(), c.server) << c.args.join(' ').toStdString();
        EXPECT_EQ(o.serverSource, c.source) << c.args.join(' ').toStdString();
        EXPECT_EQ(o.otherArguments, c.rest) << c.args.join(' ').toStdString();
        EXPECT_EQ(!o.error.isEmpty(), c.error) << c.args.join(' ').toStdString();
    }
}
