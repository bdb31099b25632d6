/*
 * Checks how WebURL::parse splits a text into its parts, which odd but valid forms it takes, and
 * which texts it turns down with an empty optional.
 */
#include "Shared/Utilities/WebURL.h"

#include <gtest/gtest.h>

TEST(WebURL, ReadsTheParts) {
    const auto url = WebURL::parse("HTTPS://user:pw@Example.COM:8080/a/b?q=1&r#frag");
    ASSERT_TRUE(url.has_value());
    // The parts keep the case they were written in; only lowercasedScheme folds it.
    EXPECT_EQ(url->scheme, "HTTPS");
    EXPECT_EQ(url->lowercasedScheme(), "https");
    EXPECT_EQ(url->userInfo, "user:pw");
    EXPECT_EQ(url->host, "Example.COM");
    EXPECT_EQ(url->port, "8080");
    EXPECT_EQ(url->path, "/a/b");
    EXPECT_EQ(url->query, "q=1&r");
    EXPECT_EQ(url->fragment, "frag");
    EXPECT_TRUE(url->isWeb());
}

TEST(WebURL, HostsAndRelativeReferences) {
    // Parsing succeeds without a host, so callers that need one must ask hasHost as well.
    EXPECT_FALSE(WebURL::parse("http://")->hasHost());
    EXPECT_EQ(WebURL::parse("http://[::1]:80/")->host, "[::1]");
    EXPECT_TRUE(WebURL::parse("mailto:jane@example.es").has_value());
    EXPECT_FALSE(WebURL::parse("mailto:jane@example.es")->hasHost());
    const auto relative = WebURL::parse("docs/page.html?x");
    ASSERT_TRUE(relative.has_value());
    EXPECT_FALSE(relative->scheme.has_value());
    EXPECT_EQ(relative->path, "docs/page.html");
    // An empty text counts as a relative reference, not as an error.
    EXPECT_TRUE(WebURL::parse("").has_value());
    EXPECT_TRUE(WebURL::parse("https://example.com/%41")->isWeb());
}

TEST(WebURL, RefusesWhatTheGrammarDoesNot) {
    // Each entry breaks the grammar in one place, such as a half-written percent escape or a
    // scheme that begins with a digit.
    for (const char* text : {"https://exa mple.com", "https://example.com/a b", "https://ex\xC3\xA9.com",
                             "https://example.com/%4", "https://example.com:80a/", "1http://x.com",
                             "https://[zz]/", "https://a@b@c/", "https://example.com/\"q\""}) {
        EXPECT_FALSE(WebURL::parse(text).has_value()) << text;
    }
}
