#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a display tells about itself in the base block of its EDID: who made
// it, which model it is and which unit.
struct Edid final {
    static constexpr std::size_t kBlockSize = 128;

    // The maker's three-letter PNP id ("DEL"), and the same as the two bytes it is packed in.
    std::string manufacturer;
    std::uint16_t manufacturerCode = 0;
    std::uint16_t productCode = 0;
    // 0 when the maker left it out.
    std::uint32_t serialNumber = 0;
    // The monitor name and serial text descriptors; empty when absent.
    std::string monitorName;
    std::string serialText;

    // None unless `bytes` starts with a whole base block: the fixed header
    // and a checksum that adds up. Extension blocks after it are ignored.
    static std::optional<Edid> parse(std::span<const std::uint8_t> bytes);

    // The raw EDID of DRM connector `connector` ("DP-1") under `drmRoot`
    // (/sys/class/drm/card<N>-<connector>/edid); empty when no card has that
    // connector or nothing is plugged into it. Small reads only.
    static std::vector<std::uint8_t> readFromDrm(const std::filesystem::path& drmRoot,
                                                 std::string_view connector);

    // A UUID-form text ("8-4-4-4-12", upper case) naming this physical
    // display wherever it is plugged in. Stored in the settings: the text of
    // a given display must never change between versions.
    std::string identity() const;
    // The identity of this display on `connector`, for when another display
    // connected at the same time gives the very same EDID.
    std::string identityOn(std::string_view connector) const;
    // The identity of a display that gives no EDID, from the only thing known of it.
    static std::string connectorIdentity(std::string_view connector);

    friend bool operator==(const Edid&, const Edid&) = default;
};

} // namespace platform
