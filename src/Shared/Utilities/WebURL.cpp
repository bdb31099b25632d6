/*
 * Splits a URI reference into its parts and checks the characters of each one, giving up at the
 * first that breaks the rules. WebURL::parse cuts pieces off a shrinking view of the input, from
 * the fragment at the end towards the path, and hands what follows "//" to readAuthority. The
 * small character tests feed consistsOf, which judges whole parts. The views point into the
 * caller's text, but each accepted part is copied into the WebURL, so the result does not depend
 * on the input staying alive.
 */
#include "Shared/Utilities/WebURL.h"

#include <cstddef>

namespace {

bool isAlpha(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool isUnreserved(char c) {
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool isSubDelim(char c) {
    switch (c) {
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
        return true;
    default:
        return false;
    }
}

// Every character is unreserved, a sub-delimiter, one of `extra`, or a
// complete percent escape.
bool consistsOf(std::string_view text, std::string_view extra) {
    // An empty text passes, which is how an empty path, query, fragment or host is accepted.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Two digits must follow within the text: "%4" (size 2, i = 0) stops here, "%41" (size
            // 3) passes. The jump of 2 and the loop's own step then land just past the escape.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) {
                return false;
            }
            i += 2;
            continue;
        }
        if (!isUnreserved(c) && !isSubDelim(c) && extra.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool isScheme(std::string_view text) {
    if (text.empty() || !isAlpha(text.front())) {
        return false;
    }
    for (char c : text) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

// "[" IPv6address / IPvFuture "]", checked for its alphabet and shape; the
// groups of an IPv6 address are not counted.
bool isIPLiteral(std::string_view text) {
    // At least one character between the brackets is required, so inner.front() below always has
    // something to read.
    if (text.size() < 3 || text.front() != '[' || text.back() != ']') {
        return false;
    }
    const auto inner = text.substr(1, text.size() - 2);
    if (inner.front() == 'v' || inner.front() == 'V') {
        const auto dot = inner.find('.');
        // In "v1.x" the dot is at 2. A dot at 1 ("v.x") leaves no version digits, and a dot in
        // last place ("v1.") leaves no address.
        if (dot == std::string_view::npos || dot < 2 || dot + 1 == inner.size()) {
            return false;
        }
        for (char c : inner.substr(1, dot - 1)) {
            if (!isHex(c)) {
                return false;
            }
        }
        const auto rest = inner.substr(dot + 1);
        // consistsOf lets percent escapes through, and this form has none, hence the separate
        // search for "%".
        return consistsOf(rest, ":") && rest.find('%') == std::string_view::npos;
    }
    if (inner.find(':') == std::string_view::npos) {
        return false;
    }
    for (char c : inner) {
        if (!isHex(c) && c != ':' && c != '.') {
            return false;
        }
    }
    return true;
}

// Fills userInfo, host and port. On false, url may already hold some of them, so the caller must
// discard it, as parse does.
bool readAuthority(std::string_view authority, WebURL& url) {
    std::string_view hostAndPort = authority;
    // The first "@" ends the user information. A second one falls into the host, where it is not
    // an allowed character: "a@b@c" is refused.
    if (const auto at = authority.find('@'); at != std::string_view::npos) {
        const auto userInfo = authority.substr(0, at);
        if (!consistsOf(userInfo, ":")) {
            return false;
        }
        url.userInfo = std::string(userInfo);
        hostAndPort = authority.substr(at + 1);
    }
    std::string_view host = hostAndPort;
    std::optional<std::string_view> port;
    // A bracketed host is cut at "]" first, because its own colons would pass for the port's:
    // "[::1]:80" gives the host "[::1]" and the port "80".
    if (!hostAndPort.empty() && hostAndPort.front() == '[') {
        const auto close = hostAndPort.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        host = hostAndPort.substr(0, close + 1);
        const auto after = hostAndPort.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                return false;
            }
            port = after.substr(1);
        }
        if (!isIPLiteral(host)) {
            return false;
        }
    } else {
        // Without brackets the first ":" starts the port, so a bare "::1" reads as an empty host
        // with port ":1" and fails the digit test.
        if (const auto colon = hostAndPort.find(':'); colon != std::string_view::npos) {
            host = hostAndPort.substr(0, colon);
            port = hostAndPort.substr(colon + 1);
        }
        // A registered name or an IPv4 address, whose alphabet is a subset.
        if (!consistsOf(host, "")) {
            return false;
        }
    }
    // Only digits are checked. "host:" gives a port that is present but empty, "host" gives none.
    if (port) {
        for (char c : *port) {
            if (!isDigit(c)) {
                return false;
            }
        }
        url.port = std::string(*port);
    }
    url.host = std::string(host);
    return true;
}

} // namespace

std::optional<WebURL> WebURL::parse(std::string_view text) {
    WebURL url;
    url.text = std::string(text);
    // What is still to be split. The fragment has to go first and the query second, since either
    // may hold characters that would mislead the later searches: "a?b#c?d" gives the fragment
    // "c?d", the query "b" and the path "a".
    std::string_view rest = text;

    // The split of RFC 3986 appendix B: scheme, authority, path, query, fragment.
    if (const auto fragmentAt = rest.find('#'); fragmentAt != std::string_view::npos) {
        const auto fragment = rest.substr(fragmentAt + 1);
        if (!consistsOf(fragment, ":@/?")) {
            return std::nullopt;
        }
        url.fragment = std::string(fragment);
        rest = rest.substr(0, fragmentAt);
    }
    if (const auto queryAt = rest.find('?'); queryAt != std::string_view::npos) {
        const auto query = rest.substr(queryAt + 1);
        if (!consistsOf(query, ":@/?")) {
            return std::nullopt;
        }
        url.query = std::string(query);
        rest = rest.substr(0, queryAt);
    }
    if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
        const auto slash = rest.find('/');
        // "mailto:a@b" has no slash, so "mailto" is the scheme. In "a/b:c" the slash at 1 comes
        // before the colon at 3, and the whole text stays a path.
        if (slash == std::string_view::npos || colon < slash) {
            // Before any "/", a ":" ends the scheme; a relative reference
            // may not have one in its first segment.
            const auto scheme = rest.substr(0, colon);
            // An empty scheme fails too, so ":x" is refused.
            if (!isScheme(scheme)) {
                return std::nullopt;
            }
            url.scheme = std::string(scheme);
            rest = rest.substr(colon + 1);
        }
    }
    if (rest.substr(0, 2) == "//") {
        rest = rest.substr(2);
        const auto end = rest.find('/');
        const auto authority = rest.substr(0, end);
        if (!readAuthority(authority, url)) {
            return std::nullopt;
        }
        url.authority = std::string(authority);
        // The path keeps its leading "/". With no slash after the authority it is empty, and
        // substr must not be called with npos, which would throw.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    if (!consistsOf(rest, ":@/")) {
        return std::nullopt;
    }
    url.path = std::string(rest);
    return url;
}

std::string WebURL::lowercasedScheme() const {
    std::string out = scheme.value_or("");
    // Plain ASCII arithmetic, so the result does not change with the locale.
    for (auto& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

bool WebURL::isWeb() const {
    const auto s = lowercasedScheme();
    return (s == "http" || s == "https") && hasHost();
}
