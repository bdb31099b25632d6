/*
 * Makes and checks upper-case UUID text, and turns seconds since 2001 into UTC date-time text.
 * Fresh UUIDs pass through the same formatter as given bytes, and the set-aside stamp joins a
 * date-time to the start of a fresh UUID. The only lasting state is one random generator per
 * thread, so calls need no order.
 */
#include "Platform/Identifiers.h"

#include "Platform/Clock.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>

namespace platform {

std::string makeUUIDString() {
    thread_local std::mt19937_64 rng{std::random_device{}()};
    std::array<std::uint8_t, 16> b{};
    for (auto& x : b) {
        x = static_cast<std::uint8_t>(rng() & 0xFF);
    }
    // Byte 6 keeps its low four bits under a 4, so 0xAB becomes 0x4B; byte 8 keeps six bits under
    // binary 10, so 0xFF becomes 0xBF.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
    return uuidString(b);
}

std::string uuidString(const std::array<std::uint8_t, 16>& b) {
    // 32 digits, four hyphens and the terminating null.
    char out[37];
    std::snprintf(out, sizeof out, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return out;
}

std::optional<std::string> canonicalUUIDString(std::string_view text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') {
                return std::nullopt;
            }
        } else if (c >= 'a' && c <= 'f') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return std::nullopt;
        }
    }
    return out;
}

std::string iso8601(double secondsSince2001) {
    // Rounds down rather than towards zero, so half a second before 1970 gives -1, not 0.
    const auto unixTime = static_cast<std::time_t>(std::floor(secondsSince2001 + kSecondsFrom1970To2001));
    std::tm tm{};
    gmtime_r(&unixTime, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

std::string setAsideStamp(double secondsSince2001) {
    std::string stamp = iso8601(secondsSince2001);
    for (auto& c : stamp) {
        if (c == ':') {
            c = '-';
        }
    }
    return stamp + "-" + makeUUIDString().substr(0, 8);
}

} // namespace platform
