#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where covers may be downloaded from: the streaming service's own image
// servers. `exactHosts` match whole host names; each suffix carries its
// leading dot, so only true subdomains match, never a look-alike domain that
// merely ends in the same letters. All in lower case.
struct TrustedArtworkHosts final {
    std::vector<std::string> exactHosts;
    std::vector<std::string> domainSuffixes;

    // The streaming service's cover host and its two content networks.
    static TrustedArtworkHosts standard() { return {{"i.scdn.co"}, {".scdn.co", ".spotifycdn.com"}}; }

    // HTTPS, a host that is trusted (compared in lower case), no explicit
    // port and no user name or password. Judged on the address as written.
    bool isTrusted(std::string_view url) const;
};
