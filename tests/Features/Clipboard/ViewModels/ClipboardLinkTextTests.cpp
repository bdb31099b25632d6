/*
 * Checks how a link is split in two: blanks around it and a leading http or https prefix are
 * dropped, and the first slash, question mark or hash starts the rest and stays part of it. Text
 * without a separator is all domain.
 */
#include "Features/Clipboard/ViewModels/ClipboardLinkText.h"

#include <gtest/gtest.h>

namespace {

TEST(ClipboardLinkTextTests, SplitsAtTheFirstSeparatorAfterTheSchemePrefix) {
    const struct {
        const char* name;
        const char* text;
        const char* domain;
        const char* rest;
    } cases[] = {
        {"pathAndQuery", "https://www.example.com/a/b?c=1#d", "www.example.com", "/a/b?c=1#d"},
        {"upperCasePrefixKeepsHostCase", "HTTPS://Example.COM/Path", "Example.COM", "/Path"},
        {"plainPrefix", "http://example.org", "example.org", ""},
        {"queryRightAfterHost", "https://example.com?q=1", "example.com", "?q=1"},
        {"hashRightAfterHost", "example.com#top", "example.com", "#top"},
        {"surroundingBlanks", "  \n https://example.com/x \t\n", "example.com", "/x"},
        {"prefixAlone", "https://", "", ""},
        {"userInfoAndPortStay", "http://user:pw@host.example:8080", "user:pw@host.example:8080", ""},
        {"securePrefixThenPlainLosesBoth", "https://http://x.com/y", "x.com", "/y"},
        {"plainPrefixThenSecureLosesOne", "http://https://x.com", "https:", "//x.com"},
        {"noPrefix", "ftp://files.example/a", "ftp:", "//files.example/a"},
        {"notAnAddress", "hello world", "hello world", ""},
        // A slash carrying a combining mark is another character, not a separator.
        {"markedSlash", "https://a/\u0301b/c", "a/\u0301b", "/c"},
        {"nonAscii", "https://caf\u00E9.example/men\u00FA", "caf\u00E9.example", "/men\u00FA"},
    };
    // In each case domain and rest joined together give the trimmed text without its prefix.
    for (const auto& c : cases) {
        const auto parts = ClipboardLinkText::parts(c.text);
        EXPECT_EQ(parts.domain, c.domain) << c.name;
        EXPECT_EQ(parts.rest, c.rest) << c.name;
    }
}

} // namespace
