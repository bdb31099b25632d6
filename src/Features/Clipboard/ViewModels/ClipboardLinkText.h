#pragma once

#include <string>
#include <string_view>

// A web address split for display: the part that names the site and the
// rest. Only the "https://" and "http://" prefixes are dropped (each tested
// once, in that order, in any letter case); the domain runs up to the first
// "/", "?" or "#", user information and port included, and keeps its letters
// as written. Any text splits, address or not: the rows and the preview pane
// show what the user copied, and nothing here is made clickable (opening
// goes through the parsed `TextItem::safeURL`). Pure; any thread.
struct ClipboardLinkText final {
    struct Parts final {
        std::string domain;
        // From the separator on, the separator included; empty without one.
        std::string rest;
        friend bool operator==(const Parts&, const Parts&) = default;
    };

    // `text` is an entry's stored content; it is trimmed here.
    static Parts parts(std::string_view text);
};
