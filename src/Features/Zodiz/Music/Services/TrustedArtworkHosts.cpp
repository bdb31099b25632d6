#include "Features/Zodiz/Music/Services/TrustedArtworkHosts.h"

#include <algorithm>

namespace {

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

} // namespace

bool TrustedArtworkHosts::isTrusted(std::string_view url) const {
    // Read by hand rather than by a URL library: those lower-case the scheme,
    // drop a default port and repair odd hosts, and the rule is about the
    // address as written.
    constexpr std::string_view scheme = "https://";
    if (!url.starts_with(scheme)) {
        return false;
    }
    const auto rest = url.substr(scheme.size());
    // A backslash ends the authority as a slash does for browsers and URL parsers.
    const auto end = rest.find_first_of("/?#\\");
    const auto authority = rest.substr(0, end);
    if (authority.find('@') != std::string_view::npos || authority.find(':') != std::string_view::npos) {
        return false;
    }
    std::string host;
    host.reserve(authority.size());
    for (const char c : authority) {
        host.push_back(lowered(c));
    }
    if (host.empty() || !std::all_of(host.begin(), host.end(), isHostCharacter)) {
        return false;
    }
    if (std::find(exactHosts.begin(), exactHosts.end(), host) != exactHosts.end()) {
        return true;
    }
    return std::any_of(domainSuffixes.begin(), domainSuffixes.end(), [&](const std::string& suffix) {
        return suffix.starts_with('.') && host.size() > suffix.size() && host.ends_with(suffix);
    });
}
