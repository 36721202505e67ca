#include "main/launch_options.h"

#include <gtest/gtest.h>

TEST(LaunchOptions, ServerFromArgumentsOrEnvironment)
{
    struct Case {
        QStringList args;
        QByteArray env;
        QString server;
        QStringList rest;
        bool error;
    } cases[] = {
        {{}, {}, {}, {}, false},
        {{"--server", "http://127.0.0.1:8123"}, {}, "http://127.0.0.1:8123", {}, false},
        {{"--server=https://example.org/prefix", "korvel://invite/abc"}, {}, "https://example.org/prefix", {"korvel://invite/abc"}, false},
        {{}, "http://localhost:9000", "http://localhost:9000", {}, false},
        {{"--server", "http://127.0.0.1:1"}, "http://localhost:9000", "http://127.0.0.1:1", {}, false}, // the argument wins
        {{"--server"}, {}, {}, {}, true},
        {{"--server", "file:///etc/passwd"}, {}, {}, {}, true},
        {{"--server", "not a url"}, {}, {}, {}, true},
    };
    for (const Case &c : cases) {
        const LaunchOptions o = LaunchOptions::parse(c.args, c.env);
        EXPECT_EQ(o.server.toString(), c.server) << c.args.join(' ').toStdString();
        EXPECT_EQ(o.otherArguments, c.rest) << c.args.join(' ').toStdString();
        EXPECT_EQ(!o.error.isEmpty(), c.error) << c.args.join(' ').toStdString();
    }
}
