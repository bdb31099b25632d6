/*
 * Pins down which artwork addresses are accepted, first with the standard hosts and then with a
 * small custom list that shows how whole hosts and suffixes differ.
 */
#include "Features/Zodiz/Music/Services/TrustedArtworkHosts.h"

#include <gtest/gtest.h>

namespace {

TEST(TrustedArtworkHostsTest, AcceptsOnlyTheServicesOwnHostsOverPlainHttps) {
    const auto hosts = TrustedArtworkHosts::standard();
    struct Case {
        const char* url;
        bool trusted;
    };
    // The host is compared without regard to case, the scheme exactly. A port, even an empty one,
    // user details, a backslash or a percent escape rejects the address although a listed host
    // appears in it. A path is optional.
    const Case cases[] = {
        {"https://i.scdn.co/image/ab67616d0000b273", true},
        {"https://I.SCDN.CO/image/x", true},
        {"https://mosaic.scdn.co/640/abc", true},
        {"https://image-cdn-ak.spotifycdn.com/image/x", true},
        {"https://i.scdn.co", true},
        {"https://i.scdn.co?x=1", true},
        {"http://i.scdn.co/image/x", false},
        {"HTTPS://i.scdn.co/image/x", false},
        {"https://i.scdn.co:443/image/x", false},
        {"https://i.scdn.co:/image/x", false},
        {"https://user@i.scdn.co/image/x", false},
        {"https://user:pw@i.scdn.co/image/x", false},
        {"https://evilscdn.co/image/x", false},
        {"https://scdn.co/image/x", false},
        {"https://spotifycdn.com/x", false},
        {"https://i.scdn.co.evil.example/x", false},
        {"https://evil.example\\@i.scdn.co/x", false},
        {"https://evil.example\\.scdn.co/x", false},
        {"https://i%2Escdn.co/x", false},
        {"https://[::1]/x", false},
        {"https:///x", false},
        {"https://", false},
        {"i.scdn.co/image/x", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hosts.isTrusted(c.url), c.trusted) << c.url;
    }
}

TEST(TrustedArtworkHostsTest, SuffixesMatchOnlyAtALabelBoundary) {
    // The first list holds whole hosts, the second suffixes with their leading dot. That dot makes
    // the boundary: "a.b.cdn.example" ends in ".cdn.example", while "badcdn.example" and
    // "cdn.example" do not.
    const TrustedArtworkHosts hosts{{"covers.example"}, {".cdn.example"}};
    EXPECT_TRUE(hosts.isTrusted("https://covers.example/a"));
    EXPECT_FALSE(hosts.isTrusted("https://x.covers.example/a"));
    EXPECT_TRUE(hosts.isTrusted("https://a.b.cdn.example/a"));
    EXPECT_FALSE(hosts.isTrusted("https://badcdn.example/a"));
    EXPECT_FALSE(hosts.isTrusted("https://cdn.example/a"));
    // Default-constructed lists accept nothing, not even a standard host.
    EXPECT_FALSE(TrustedArtworkHosts{}.isTrusted("https://i.scdn.co/a"));
}

} // namespace
