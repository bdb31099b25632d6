/*
 * Converts loosely typed values into the numbers and texts the adapter prints, giving nullopt for
 * what it cannot use. Each rule tries the types it accepts in turn; the two text rules share
 * cutText as their last step, so both obey the same length limit.
 */
#include "Platform/Linux/Mpris/MprisValueRules.h"

#include <cmath>
#include <limits>

namespace platform::mpris {

std::optional<std::int64_t> microsFrom(const MprisValue& value) {
    if (const auto* i = value.get<std::int64_t>()) {
        return *i >= 0 ? std::optional<std::int64_t>(*i) : std::nullopt;
    }
    if (const auto* u = value.get<std::uint64_t>()) {
        // The largest accepted value is 2^63 - 1; one more would turn negative in the cast.
        if (*u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(*u);
    }
    if (const auto* d = value.get<double>()) {
        // 2^63 itself does not fit; every double below it does.
        constexpr double kLimit = 9223372036854775808.0;
        // Checked before the cast, which is undefined for NaN and for values out of range. 1234.9
        // becomes 1234, but -0.5 is refused rather than cut to 0.
        if (!std::isfinite(*d) || *d < 0 || *d >= kLimit) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(*d);
    }
    return std::nullopt;
}

std::optional<double> rateFrom(const MprisValue& value) {
    double rate = 0;
    if (const auto* d = value.get<double>()) {
        rate = *d;
    } else if (const auto* i = value.get<std::int64_t>()) {
        rate = static_cast<double>(*i);
    } else if (const auto* u = value.get<std::uint64_t>()) {
        rate = static_cast<double>(*u);
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(rate) || rate < 0) {
        return std::nullopt;
    }
    return rate;
}

std::optional<std::string> textFrom(const MprisValue& value) {
    if (const auto* s = value.get<std::string>()) {
        return cutText(*s);
    }
    return std::nullopt;
}

std::optional<std::string> joinedTextsFrom(const MprisValue& value) {
    std::string joined;
    const auto add = [&](const std::string& part) {
        if (part.empty()) {
            return;
        }
        if (!joined.empty()) {
            joined += ", ";
        }
        joined += part;
    };
    if (const auto* list = value.get<std::vector<std::string>>()) {
        for (const auto& part : *list) {
            add(part);
            // A UTF-8 character takes at most 4 bytes, so more than 4096 bytes of valid text
            // already exceed 1024 characters.
            if (joined.size() > 4 * kMaxTextCharacters) {
                break; // the rest would be cut anyway
            }
        }
    } else if (const auto* s = value.get<std::string>()) {
        add(*s);
    } else {
        return std::nullopt;
    }
    if (joined.empty()) {
        return std::nullopt;
    }
    return cutText(joined);
}

std::string cutText(std::string_view text, std::size_t maxCharacters) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a character. With a limit of 2, "aéb" (4 bytes) is
        // cut at index 3, where the third character starts, so both bytes of "é" stay.
        const bool continuation = (byte & 0xC0) == 0x80;
        if (!continuation) {
            if (characters == maxCharacters) {
                return std::string(text.substr(0, i));
            }
            ++characters;
        }
    }
    return std::string(text);
}

} // namespace platform::mpris
