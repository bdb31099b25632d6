#pragma once

#include <optional>
#include <string>
#include <string_view>

// A URI reference read by the grammar of RFC 3986 (scheme, authority, path,
// query, fragment), as written: nothing is lower-cased, decoded or
// normalised. The one parser of addresses in the core: the clipboard's kinds,
// its web-address test and the links it offers to open all go through it.
struct WebURL final {
    std::string text;
    // Without the ":"; none for a relative reference.
    std::optional<std::string> scheme;
    // Present when the reference has "//" (maybe empty, as in "http://").
    std::optional<std::string> authority;
    std::optional<std::string> userInfo;
    // The host as written, brackets of an IP literal included; none without
    // an authority.
    std::optional<std::string> host;
    std::optional<std::string> port;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    // None when `text` breaks the grammar: a character outside it (a blank,
    // a non-ASCII letter, a bare "%"), a bad port or IP literal.
    static std::optional<WebURL> parse(std::string_view text);

    // The scheme in lower case ("" for a relative reference).
    std::string lowercasedScheme() const;
    // A host that is present and not empty.
    bool hasHost() const { return host.has_value() && !host->empty(); }
    // http or https (any case) with a host.
    bool isWeb() const;

    friend bool operator==(const WebURL&, const WebURL&) = default;
};
