// SPDX-License-Identifier: MIT
#include "platform/remote/fetch/NodeAddress.hpp"

#include <gtest/gtest.h>

namespace vantor::tests {
namespace {

using namespace platform::remote;

TEST(NodeAddress, FillsInWhatIsUsual) {
    const auto read = [](const char* text) {
        std::string problem;
        const auto address = nodeAddress(text, problem);
        return address ? address->url + " " + address->name : problem;
    };
    EXPECT_EQ(read("web01"), "http://web01:9100/metrics web01");
    EXPECT_EQ(read("web01:9200/a?b=c"), "http://web01:9200/a?b=c web01:9200");
    EXPECT_EQ(read("[::1]"), "http://[::1]:9100/metrics [::1]");
    EXPECT_EQ(read("[fe80::1%25eth0]:80/"), "http://[fe80::1%25eth0]:80/metrics [fe80::1%25eth0]:80");
    EXPECT_EQ(read("HTTPS://Web01/node/metrics"), "https://Web01/node/metrics Web01");
    EXPECT_EQ(read("https://web01:9100"), "https://web01:9100/metrics web01");
    for (const char* const wrong :
         {"", "/metrics", "web01:", "web01:0", "web01:65536", "web01:9100:1", "[::1", "[::1]x", "web\x01",
          "we b", "file:///etc/passwd", "http://", "a\"b", "web01:+80"}) {
        std::string problem;
        EXPECT_FALSE(nodeAddress(wrong, problem)) << wrong;
        EXPECT_FALSE(problem.empty()) << wrong;
    }
    EXPECT_EQ(read("http://me:secret@web01/"), "names and passwords do not belong into an address");
}

TEST(NodeAddress, TellsOriginsApart) {
    EXPECT_EQ(originOf("http://A.b/x"), originOf("HTTP://user@a.B:80?y"));
    EXPECT_EQ(originOf("https://a"), "https://a:443");
    for (const char* const other :
         {"https://a.b/x", "http://a.b:81/x", "http://a.b.c/x", "http://a.b@c/x", "//a.b/x"}) {
        EXPECT_NE(originOf("http://a.b/x"), originOf(other)) << other;
    }
}

} // namespace
} // namespace vantor::tests
